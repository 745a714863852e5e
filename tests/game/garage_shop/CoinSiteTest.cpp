// The coin top-up page on the real main scene: its diamond price, the diamond and video routes, the
// diamond shop when diamonds are short, the daily video limit and a Back during the video.

#include <gtest/gtest.h>

#include "game/garage_shop/levels_currency/CoinSiteUI.h"
#include "game/screens/hub/PopBoxManager.h"
#include "game/services/MorvaneSDK.h"
#include "tests/game/services/StoreFixture.h"

namespace zandrove {
namespace {

using testing::StoreScene;

constexpr const char* kSitePage = "CoinSiteUI(Clone)";
constexpr const char* kSitePanel = "CoinSiteUI(Clone)/Panel/";

struct TopUp {
    StoreScene s;
    int retries = 0;
    // Turns false once the page object is destroyed, so a test can tell a closed page from one
    // that is merely hidden.
    engine::Ref<CoinSiteUI> page;

    // Opens the page for `needCoin` missing coins and counts its OnUpgradeFunction calls in
    // `retries`. The listener captures `this`, so this object has to outlive the page. The 0.4
    // seconds let the page finish opening before a test taps it.
    CoinSiteUI* Open(int needCoin) {
        CoinSiteUI* made = s.hub().OpenCoinSite(needCoin);
        if (!made) return nullptr;
        page = engine::Ref<CoinSiteUI>(made);
        made->OnUpgradeFunction.AddListener(&s.hub(), [this] { ++retries; });
        s.tw.Advance(0.4f);
        return made;
    }
    std::string Text(const char* child) { return s.TextAt(std::string(kSitePanel) + child); }
    // A child that can't be found counts as not shown, as does one under an inactive parent.
    bool Shown(const char* child) {
        engine::Transform* t = s.Find(std::string(kSitePanel) + child);
        return t && t->gameObject()->activeInHierarchy();
    }
};

TEST(CoinSite, TheDiamondPriceIsAQuarterOfTheCoinsAfterTheBonusAndAtLeastOne) {
    struct Case {
        int needCoin, bonusLevel;
        const char* price;
    };
    // The price is the coins divided by 25 and by the bonus, rounded down: 99 / 25 = 3.96 gives 3,
    // and 24 / 25 = 0.96 would give 0 but is raised to 1. With bonus level 11, a factor of 1.5, 50
    // / 37.5 = 1.33 gives 1 where level 1 would ask for 2.
    const Case cases[] = {{30, 1, "1"}, {99, 1, "3"}, {24, 1, "1"}, {50, 11, "1"}, {1000, 1, "40"}};
    TopUp t;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.needCoin);
        t.s.data().CurrentCoinBonusLevel = c.bonusLevel;
        ASSERT_NE(t.Open(c.needCoin), nullptr);
        EXPECT_EQ(t.Text("AwardText"), "+" + std::to_string(c.needCoin));
        EXPECT_EQ(t.Text("ExchangeCoinBtn/PriceText"), c.price);
        t.page->OnCloseBtn();
        t.s.tw.Advance(0.4f);
        EXPECT_EQ(t.s.Find(kSitePage), nullptr);
    }
    EXPECT_EQ(t.s.masks(), 0);
    EXPECT_EQ(t.s.missing(), 0);
}

// The price of 99 coins is 3 diamonds, so 10 fall to 7, yet the credit is the 99 asked for and not
// the 75 that 3 diamonds buy at the exchange rate.
TEST(CoinSite, PayingWithDiamondsCreditsExactlyTheMissingCoinsOnceAndSurvivesAKill) {
    TopUp t;
    t.s.data().Diamond = 10;
    const int coins = t.s.data().coins;
    ASSERT_NE(t.Open(99), nullptr);
    EXPECT_TRUE(t.s.Click(std::string(kSitePanel) + "ExchangeCoinBtn"));
    EXPECT_EQ(t.s.data().coins, coins + 99);
    EXPECT_EQ(t.s.data().Diamond, 7);
    EXPECT_EQ(t.retries, 1);
    t.s.tw.Advance(0.4f);
    EXPECT_EQ(t.s.Find(kSitePage), nullptr);
    // The test saves nothing itself, so the purchase must have stored both currencies for them to
    // be there after the kill.
    t.s.Relaunch(/*kill=*/true);
    EXPECT_EQ(t.s.data().coins, coins + 99);
    EXPECT_EQ(t.s.data().Diamond, 7);
}

TEST(CoinSite, TooFewDiamondsHideThePageForTheDiamondShopWhichGivesItBack) {
    TopUp t;
    t.s.data().Diamond = 0;
    ASSERT_NE(t.Open(99), nullptr);
    EXPECT_TRUE(t.s.Click(std::string(kSitePanel) + "ExchangeCoinBtn"));
    EXPECT_EQ(t.retries, 0);
    // The page is switched off and not destroyed: the same object has to come back when the shop
    // closes, with its listener still attached.
    EXPECT_FALSE(t.page->gameObject()->activeSelf());
    EXPECT_EQ(PopBoxManager::curPopBoxType.get(), EnumPopBoxType::diamondShop);
    t.s.tw.Advance(0.4f);
    EXPECT_TRUE(t.s.Click("PopBox(Clone)/box/DiamondShopUI(Clone)/Panel/CloseBtn"));
    t.s.tw.Advance(0.5f);
    ASSERT_TRUE(t.page);
    EXPECT_TRUE(t.page->gameObject()->activeSelf());
    EXPECT_EQ(t.s.masks(), 0);
}

TEST(CoinSite, ThreeVideoTopUpsADayThenOnlyTheDiamondRouteUntilTheNextDayAfterOneOClock) {
    TopUp t;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Read anew in each round, as every video adds 50 to the total.
        const int coins = t.s.data().coins;
        // The next video loads after the last one closed.
        ASSERT_TRUE(t.s.tw.RunUntil([] { return MorvaneSDK::Instance.get()->isReadyValue; }, 30.0f));
        ASSERT_NE(t.Open(50), nullptr);
        EXPECT_EQ(t.Text("Residue/CountText"), std::to_string(3 - i) + "times");
        EXPECT_TRUE(t.s.Click(std::string(kSitePanel) + "ADGetBtn"));
        // The page closes by itself once the video has paid, so its disappearance marks the end of
        // the round.
        EXPECT_TRUE(t.s.tw.RunUntil([&] { return t.s.Find(kSitePage) == nullptr; }, 30.0f));
        EXPECT_EQ(t.s.data().coins, coins + 50);
    }
    EXPECT_EQ(t.retries, 3);
    EXPECT_EQ(StoreScene::Stored("CoinSiteADGetCount"), 3);
    ASSERT_NE(t.Open(50), nullptr);
    EXPECT_FALSE(t.Shown("ADGetBtn"));
    EXPECT_FALSE(t.Shown("Residue"));
    // With the video button hidden the diamond button moves to the middle of the panel.
    EXPECT_FLOAT_EQ(t.s.Find(std::string(kSitePanel) + "ExchangeCoinBtn")->localPosition().x, 0.0f);

    // 00:59 the next day: still the same day's count, even after a restart.
    // A relaunch makes a new world with its own clock, so the clock is asked for afresh each time.
    engine::VirtualClock& clock = t.s.tw.clock();
    // The count turns over at 01:00 and not at midnight, so the test looks one minute before that
    // hour and, below, one minute after it on the same date.
    clock.SetLocal(clock.Today().AddDays(1).AddMinutes(59));
    t.s.Relaunch(false);
    ASSERT_NE(t.Open(50), nullptr);
    EXPECT_FALSE(t.Shown("ADGetBtn"));
    engine::VirtualClock& relaunched = t.s.tw.clock();
    relaunched.SetLocal(relaunched.Today().AddHours(1).AddMinutes(1));
    t.s.Relaunch(false);
    ASSERT_NE(t.Open(50), nullptr);
    EXPECT_TRUE(t.Shown("ADGetBtn"));
    EXPECT_EQ(t.Text("Residue/CountText"), "3times");
}

TEST(CoinSite, BackDuringTheVideoClosesThePageAndTheEarnedCoinsAreStillCreditedOnceWithoutARetry) {
    TopUp t;
    const int coins = t.s.data().coins;
    ASSERT_NE(t.Open(70), nullptr);
    EXPECT_TRUE(t.s.Click(std::string(kSitePanel) + "ADGetBtn"));
    // Two frames let the video start, so that the Back press arrives while it is running.
    t.s.tw.Step(2);
    t.s.events().KeyEscapeClicked.Invoke();
    t.s.tw.Advance(0.4f);
    EXPECT_FALSE(t.page);
    // The reward comes after its page is gone, so the wait watches the coins and not the page.
    EXPECT_TRUE(t.s.tw.RunUntil([&] { return t.s.data().coins != coins; }, 30.0f));
    // A second credit would land within this extra second and break the exact sum below.
    t.s.tw.Advance(1.0f);
    EXPECT_EQ(t.s.data().coins, coins + 70);
    EXPECT_EQ(t.s.data().CoinSiteADGetCount, 1);
    // The retry belongs to the page's listener; with the page closed, the coins arrive without
    // starting the upgrade the player has left.
    EXPECT_EQ(t.retries, 0);
    t.s.Relaunch(/*kill=*/true);
    EXPECT_EQ(t.s.data().coins, coins + 70);
}

}  // namespace
}  // namespace zandrove
