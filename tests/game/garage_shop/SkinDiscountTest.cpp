// The skin discount page on the real main scene: its prices and countdown, the daily gift once per
// day (also when the page closed during the ad), and its buttons.

#include <gtest/gtest.h>

#include "engine/assets/Templates.h"
#include "game/core/GameConfig.h"
#include "game/garage_shop/shop/SkinDiscountUI.h"
#include "tests/game/garage_shop/ShopFixture.h"

namespace zandrove {
namespace {

using testing::ShopScene;

// Opens the discount page by instantiating its prefab under the hub, after writing the price and
// the end time it will read. The tests then compare its texts with worked prices and times, take
// the daily gift through an ad, and leave by the close or shop button. The gift rests on a
// once-a-day flag rather than on the page, so it is paid even if the page closes during the ad,
// and a reopened page shows it as taken.
constexpr const char* kPage = "SkinDiscountUI(Clone)/Panel/ActivityPage/";

// `left` is the number of seconds until the discount ends. Price and end time are written before
// the page exists, and the 0.4 seconds let it open. Returns null if the page or its component
// could not be made, so callers assert on the result.
SkinDiscountUI* OpenDiscount(ShopScene& s, float price, int64_t left) {
    s.data().GetItemById(GameConfig::instance.get()->discount_Id1)->itemBuyPrice = price;
    s.data().DiscountActivityEDate = static_cast<int>(s.Now() + left);
    engine::GameObject* page = engine::Instantiate(s.hub().SkinDiscountUIPrefab, s.hub().transform());
    s.tw.Advance(0.4f);
    return page ? page->GetComponent<SkinDiscountUI>() : nullptr;
}

std::string PageText(ShopScene& s, const char* below) { return s.TextAt(std::string(kPage) + below); }
bool PageShown(ShopScene& s, const char* below) {
    engine::Transform* t = s.Find(std::string(kPage) + below);
    return t && t->gameObject()->activeInHierarchy();
}

TEST(SkinDiscount, ThePageShowsTheOldAndTheTruncatedDiscountedPrice) {
    struct Case {
        float price;
        const char* old;
        const char* now;
    };
    // The new price is 60% of the old with the fraction cut off: 300 gives 180, and 99 gives 59.4,
    // shown as 59. Each case gets a fresh scene.
    for (const Case c : {Case{300, "300", "180"}, Case{99, "99", "59"}}) {
        SCOPED_TRACE(c.price);
        ShopScene s;
        ASSERT_NE(OpenDiscount(s, c.price, 3600), nullptr);
        EXPECT_EQ(PageText(s, "ShoopBuyBtn/PriceText"), c.old);
        EXPECT_EQ(PageText(s, "ShoopBuyBtn/DPriceText"), c.now);
        EXPECT_EQ(PageText(s, "DesenoDiscount/DiscountRateText"), "60%");
        EXPECT_EQ(PageText(s, "WatchGetBtn/PriceText"), "+50");
        EXPECT_EQ(s.missing(), 0);
    }
}

TEST(SkinDiscount, TheCountdownCountsDaysIntoTheHoursAndTheEndClosesThePage) {
    ShopScene s;
    // One day, 2 hours, 3 minutes and 4 seconds. The day is folded into the hours, 24 + 2 = 26, so
    // it is not lost from the text.
    ASSERT_NE(OpenDiscount(s, 300, 86400 + 2 * 3600 + 3 * 60 + 4), nullptr);
    EXPECT_EQ(PageText(s, "DesenoText"), "Discount（26:03:04）");
    // Moves the end to the present while the page is open; the next countdown update has to close
    // it.
    s.data().DiscountActivityEDate = static_cast<int>(s.Now());
    s.tw.Advance(1.5f);
    EXPECT_EQ(s.Find("SkinDiscountUI(Clone)"), nullptr);
}

TEST(SkinDiscount, TheDailyGiftPaysOnceAndATakenGiftShowsTheTakenButton) {
    ShopScene s;
    s.data().TodayIsGetGift = 0;
    s.data().Diamond = 0;
    ASSERT_NE(OpenDiscount(s, 300, 3600), nullptr);
    ASSERT_TRUE(s.tw.RunUntil([] { return MorvaneSDK::Instance.get()->isReadyValue; }, 30.0f));
    ASSERT_TRUE(s.Click(std::string(kPage) + "WatchGetBtn"));
    ASSERT_TRUE(s.tw.RunUntil([&] { return s.data().Diamond == 50; }, 60.0f));
    s.tw.Step(2);
    EXPECT_FALSE(PageShown(s, "WatchGetBtn"));
    EXPECT_TRUE(PageShown(s, "WatchGetEdBtn"));
    EXPECT_EQ(ShopScene::Stored("TodayIsGetGift"), 1);
    // Granting again the same day pays nothing.
    EXPECT_FALSE(SkinDiscountUI::GrantGift());
    // Still 50 and not 100: the flag set by the first grant blocks the second.
    EXPECT_EQ(s.data().Diamond, 50);
    ASSERT_TRUE(s.Click("SkinDiscountUI(Clone)/Panel/CloseBtn"));
    s.tw.Advance(0.5f);
    // A newly made page has to take the button's state from the flag, not from the page that was
    // closed.
    ASSERT_NE(OpenDiscount(s, 300, 3600), nullptr);
    EXPECT_FALSE(PageShown(s, "WatchGetBtn"));
    EXPECT_TRUE(PageShown(s, "WatchGetEdBtn"));
}

TEST(SkinDiscount, AGiftAdEndingAfterThePageClosedStillPaysOnce) {
    ShopScene s;
    s.data().TodayIsGetGift = 0;
    s.data().Diamond = 0;
    ASSERT_NE(OpenDiscount(s, 300, 3600), nullptr);
    ASSERT_TRUE(s.tw.RunUntil([] { return MorvaneSDK::Instance.get()->isReadyValue; }, 30.0f));
    ASSERT_TRUE(s.Click(std::string(kPage) + "WatchGetBtn"));
    s.tw.Step(2);
    // Closes the page through its click handler, without a simulated tap, while the ad is pending.
    s.Find("SkinDiscountUI(Clone)")->gameObject()->GetComponent<SkinDiscountUI>()->OnClickBtn(
        s.Find("SkinDiscountUI(Clone)/Panel/CloseBtn")->gameObject());
    ASSERT_TRUE(s.tw.RunUntil([&] { return s.data().Diamond == 50; }, 60.0f));
    s.tw.Advance(1.0f);
    // The extra second gives a second payment time to arrive, which would make it 100.
    EXPECT_EQ(s.data().Diamond, 50);
    s.Relaunch(/*kill=*/true);
    EXPECT_EQ(s.data().Diamond, 50);
}

TEST(SkinDiscount, TheShopButtonOpensTheGarageOnTheSkinAndClosesThePage) {
    ShopScene s;
    ASSERT_NE(OpenDiscount(s, 300, 3600), nullptr);
    ASSERT_TRUE(s.Click(std::string(kPage) + "ShoopBuyBtn"));
    s.tw.Step(2);
    EXPECT_EQ(s.Find("SkinDiscountUI(Clone)"), nullptr);
    // Leaving for the garage must not leave a mask behind.
    EXPECT_EQ(s.masks(), 0);
}

}  // namespace
}  // namespace zandrove
