/*
 * Hands the hub the page templates and button sprites of the store, then builds the remove-ads
 * button in the main menu. The hub's fields are filled in place, and the button is kept in
 * MainNoADBtn, so other code can show or hide it later.
 */
#include "game/services/StoreContent.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/garage_shop/levels_currency/BikeListUI.h"
#include "game/garage_shop/levels_currency/CoinSiteUI.h"
#include "game/garage_shop/levels_currency/UpgradeBikeUI.h"
#include "game/rewards/BoxTipsPanel.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/screens/hub/UIManager.h"
#include "game/services/SubscribeCallBackUI.h"

namespace zandrove::StoreContent {

void Fill(UIManager* hub) {
    if (!hub) return;
    hub->SubscribeCallBackPref = SubscribeCallBackUI::Template();
    hub->BoxTipsPanel = BoxTipsPanel::Template();
    hub->CoinSiteUIPrefab = CoinSiteUI::Template();
    hub->UpgradeBikeUIPrefab = UpgradeBikeUI::Template();
    hub->BikeListUIPrefab = BikeListUI::Template();
    hub->UpgradeShallowGreenBGSprite = engine::Resources::Load<engine::Sprite>("UI/upgrade_shallow_green");
    hub->UpgradeGreenBGSprite = engine::Resources::Load<engine::Sprite>("UI/upgrade_green");
    hub->UpgradeYellowBGSprite = engine::Resources::Load<engine::Sprite>("UI/upgrade_yellow");
    // The templates and sprites above do not depend on the menu, so they are set even when the hub
    // has none.
    engine::GameObject* menu = hub->MainUI.get();
    if (!menu) return;
    engine::Button* button = PageBuilder::ButtonAt(menu, "Panel/NoADBtn", engine::Vector2(300, 330),
                                                   engine::Vector2(110, 110), [](engine::GameObject*) {
                                                       // The hub is looked up at the tap, not captured, so
                                                       // the button never holds a pointer to a hub that is
                                                       // gone.
                                                       if (UIManager* manager = UIManager::Instance())
                                                           manager->ClickNoADBtn();
                                                   });
    // The label's path lies under the button, so the button has to be built first.
    PageBuilder::Label(menu, "Panel/NoADBtn/Text", "NoAD_Button", engine::Vector2(0, -70),
                       engine::Vector2(140, 40), 22);
    button->gameObject()->SetActive(false);
    hub->MainNoADBtn = engine::Ref<engine::GameObject>(button->gameObject());
}

}  // namespace zandrove::StoreContent
