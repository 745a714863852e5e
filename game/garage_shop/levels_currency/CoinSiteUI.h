#pragma once
// The coin top-up page: opened by the upgrade panel when the player lacks coins for an upgrade. It
// supplies exactly the missing coins (`needCoin`) for a diamond price, or for a rewarded video up to
// three times a day, raises OnUpgradeFunction after the credit (the opener repeats the upgrade) and
// closes. Too few diamonds: a vibration and, with purchases on, the page hides and the diamond shop
// opens; it comes back when the diamond shop goes.
//
// The video's result arrives 0.2 s after the ad; the page may be gone by then (Back while the ad
// runs). The credit holds the page by a Ref: without the page, the coins the ad earned are still
// credited and counted, and the page's visuals and the upgrade retry are skipped.

#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/WorldStatic.h"

namespace engine {
class Transform;
}

namespace zandrove {

class CoinSiteUI : public engine::Behaviour {
  public:
    static constexpr const char* kTemplateName = "CoinSiteUI";
    static constexpr int kVideoTopUpsPerDay = 3;
    static constexpr float kAnimeSeconds = 0.3f;

    // The open page; a destroyed page counts as none.
    static inline engine::WorldStatic<engine::Ref<CoinSiteUI>> instance;

    engine::Ref<engine::Transform> Panel;
    int needCoin = 0;
    int needDiamond = 1;
    // Raised after every credit.
    engine::Event<> OnUpgradeFunction;
    bool isKeyEscapeClicked = false;

    // "Panel" with "AwardText", "ExchangeCoinBtn/PriceText", "ADGetBtn", "Residue/CountText" and
    // "CloseBtn".
    static engine::Template Template();
    // The diamond price of `needCoin` coins at the coin bonus `coinEffect` (float, as the game counts).
    static int NeedDiamond(int needCoin, float coinEffect);
    // Credits the coins of an earned video whether or not a page is there to show it.
    static void CreditVideoCoins(int needCoin);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void ExchangeCoinBtn();
    void ADGetBtn();
    void OnCloseBtn();
    void ObtainCoin(bool isGetByAd);
    void RefreshBtnState();
    void ADGetCountJudge();

  private:
    void OnKeyEscapeClicked();
    void OnVideoEarned();
    bool closing_ = false;
};

}  // namespace zandrove
