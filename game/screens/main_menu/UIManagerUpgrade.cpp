// The upgrade panel's side of the hub: the coin top-up page for an unaffordable upgrade.

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "game/garage_shop/levels_currency/CoinSiteUI.h"
#include "game/screens/hub/UIManager.h"

namespace zandrove {

CoinSiteUI* UIManager::OpenCoinSite(int needCoin) {
    if (!CoinSiteUIPrefab) return nullptr;
    // The page reads its coins on its first frame; they are set before it wakes.
    engine::GameObject* made = engine::Instantiate(CoinSiteUIPrefab, transform());
    CoinSiteUI* page = made ? made->GetComponent<CoinSiteUI>() : nullptr;
    if (page) page->needCoin = needCoin;
    return page;
}

}  // namespace zandrove
