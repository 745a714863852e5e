// The battle-pass advance offered from the page and bought in the simulated store: the thanks
// panel in place of the offer, its OK lifting the level bar, a purchase made while the page is
// closed, and the offer's price before the store is ready.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/InputState.h"
#include "engine/input/KeyCode.h"
#include "game/core/GameConfig.h"
#include "game/liveops/BattlePassTips.h"
#include "game/liveops/BattlePassUI.h"
#include "game/liveops/BattlePassUIItem.h"
#include "tests/game/services/StoreFixture.h"

namespace zandrove {
namespace {

// Walks the offer through clicks on hub paths, with tw.Advance between steps so that a tween has
// ended before its result is read. The OfferScene constructor switches the pass on at level 1,
// then a test opens the page, opens the offer and, for a purchase, lets AwaitStore finish before
// it looks at GameData. OpenPage has to come before OpenOffer, because the offer's button lives
// inside the page. Offer and thanks share one root name, so the tests check both which panel is
// visible and how many tips objects exist.
constexpr const char* kOfferPage = "BattlePassUIPref(Clone)/";
constexpr const char* kOfferTips = "BattlePassTips(Clone)/";

struct OfferScene : testing::StoreScene {
    OfferScene() {
        // The base scene already exists when this body runs, so setting the switch is not relied
        // on to show the menu button; it is activated by hand two lines below.
        GameConfig::instance.get()->battlePass开关 = 1;
        data().BattlePass_CurrentLevel = 1;
        hub().battlePassBtn->SetActive(true);
    }
    void OpenPage() {
        ASSERT_TRUE(Click("MainUI/Panel/BattlePassBtn"));
        tw.Advance(1.1f);
    }
    void OpenOffer() {
        ASSERT_TRUE(Click(std::string(kOfferPage) + "TopUI/UnlockHighReward"));
        tw.Advance(0.4f);
    }
    // False covers two cases: no object at that path, and an object that is inactive itself or
    // under an inactive parent.
    bool Shown(const std::string& below) {
        engine::Transform* t = Find(below);
        return t && t->gameObject()->activeInHierarchy();
    }
    // Counts objects because a path lookup yields a single one, and a leftover offer beside the
    // thanks would go unnoticed.
    int TipsPages() { return static_cast<int>(tw->FindObjectsOfType<BattlePassTips>().size()); }
};

TEST(BattlePassAdvanceOffer, BuyingWithThePageOpenShowsTheThanksAndItsOkHidesTheOffer) {
    OfferScene s;
    s.OpenPage();
    s.OpenOffer();
    ASSERT_TRUE(s.Shown(std::string(kOfferTips) + "BuyHighRewardTips"));
    EXPECT_EQ(s.TextAt(std::string(kOfferTips) + "BuyHighRewardTips/BuyBtn/Price"),
              s.iap().PriceText(testing::kAdvance));
    ASSERT_TRUE(s.Click(std::string(kOfferTips) + "BuyHighRewardTips/BuyBtn"));
    s.AwaitStore();
    s.tw.Advance(0.4f);  // the offer's scale-out
    EXPECT_EQ(s.data().BattlePass_CurrentAwardAdvancedLevel, 0);
    EXPECT_EQ(s.TipsPages(), 1) << "the offer went, the thanks came";
    ASSERT_TRUE(s.Shown(std::string(kOfferTips) + "BuySuccessTips"));
    BattlePassUI& page = *BattlePassUI::instance.get();
    EXPECT_EQ(page.battlePassTipsType, BattlePassUI::BattlePassTipsType::BuySuccessTips);
    ASSERT_TRUE(s.Click(std::string(kOfferTips) + "BuySuccessTips/OkBtn"));
    s.tw.Advance(0.4f);
    EXPECT_EQ(s.TipsPages(), 0);
    EXPECT_FALSE(s.Shown(std::string(kOfferPage) + "TopUI/UnlockHighReward"));
    EXPECT_EQ(page.ProcessBar->localPosition().y, -60.0f);
    // Read after the purchase, so the difference of 20 can come only from the reward claimed next.
    const int diamonds = s.data().Diamond;
    page.itemList.front()->OnReceiveAward(false);  // level 1's advance reward: 20 diamonds
    EXPECT_EQ(s.data().Diamond, diamonds + 20);
    EXPECT_EQ(s.masks(), 0);
    EXPECT_EQ(s.missing(), 0);
}

TEST(BattlePassAdvanceOffer, APurchaseWithThePageClosedOnlyUnlocksTheAdvance) {
    OfferScene s;
    // The store is called directly and the page never opens, so the unlock cannot depend on a
    // BattlePassUI instance.
    s.iap().BuyHighReward();
    s.AwaitStore();
    EXPECT_EQ(s.data().BattlePass_CurrentAwardAdvancedLevel, 0);
    EXPECT_EQ(s.TipsPages(), 0);
    s.Relaunch(true);
    EXPECT_EQ(s.data().BattlePass_CurrentAwardAdvancedLevel, 0);
}

TEST(BattlePassAdvanceOffer, BeforeTheStoreIsReadyTheOfferKeepsItsOwnPriceTextAndBackClosesIt) {
    OfferScene s;
    // Cleared before the page opens, so the offer is built without ever having seen a ready store.
    s.iap().isOpenPurchasing = false;
    s.OpenPage();
    s.OpenOffer();
    EXPECT_EQ(s.TextAt(std::string(kOfferTips) + "BuyHighRewardTips/BuyBtn/Price"), "Buy");
    s.tw->Get<engine::InputState>().TapKey(engine::KeyCode::Escape);
    s.tw.Advance(0.4f);
    EXPECT_EQ(s.TipsPages(), 0);
    ASSERT_NE(BattlePassUI::instance.get().get(), nullptr) << "Back was the offer's";
    EXPECT_EQ(BattlePassUI::instance.get()->battlePassTipsType, BattlePassUI::BattlePassTipsType::none);
}

}  // namespace
}  // namespace zandrove
