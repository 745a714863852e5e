// The shop's supply boxes, points bar and VIP claim on the real main scene: the refill grid, the
// guide's free box, the luxury box's three routes, a full points bar, and the daily VIP diamonds.

#include <gtest/gtest.h>

#include <functional>

#include "game/core/GameConfig.h"
#include "game/rewards/OpenBox.h"
#include "game/screens/hub/PopBoxManager.h"
#include "game/services/MorvaneSDK.h"
#include "tests/game/garage_shop/ShopFixture.h"

namespace zandrove {
namespace {

using testing::ShopScene;

// The tests below play a returning player on the simulated main scene: each arms the save data
// first, then opens the shop, since the page works out refills, guides and buttons as it opens. A
// box goes through a tap or a direct call, the spending and the points, then the opening page,
// which TakeBox closes before the shop's buttons and bar are checked again. Both prefixes are
// relative to the shop's scroll content, so they fit ShownInShop, ShopText and ClickInShop. A
// section lifted under a guide's mask leaves that path, and tests then use the full path from the
// shop's root.
constexpr const char* kNormal = "BoxReward/AmethystBox/";
constexpr const char* kLuxury = "BoxReward/GoldBox/";

// Read from the config at each call, so the expectations follow a tuned value. It needs a live
// ShopScene, because the config instance is dereferenced without a check.
int Period() { return static_cast<int>(GameConfig::instance.get()->小宝箱CD刷新时间); }

// Takes the rewards of the opening page a shop box opened, once its button shows.
void TakeBox(ShopScene& s) {
    // A failed ASSERT in this helper returns from the helper only: the failure is recorded, but
    // the calling test goes on with its next line.
    ASSERT_TRUE(OpenBox::instance.get());
    ASSERT_TRUE(s.tw.RunUntil(
        [&] {
            // Looked up again on every poll, because the button may be absent or sit under an
            // inactive parent until the opening has played.
            engine::Transform* take = s.Find("OpenBox(Clone)/Rewards/GetBoxRewardsBtn");
            return take && take->gameObject()->activeInHierarchy();
        },
        5.0f));
    ASSERT_TRUE(s.Click("OpenBox(Clone)/Rewards/GetBoxRewardsBtn"));
    s.tw.Advance(0.5f);
}

// Covers the one state with a full stock and no refill date yet. Opening the shop sets the date
// but starts no countdown; the countdown begins once the free box takes the stock from 2 to 1.
TEST(ShopBoxes, AFirstVisitSetsTheRefillDateWithoutACountdownAndTheGuidesFreeBoxStartsIt) {
    ShopScene s;
    s.data().AmethystBoxCount = 2;
    // -1 stands for a date that was never set, so the page has to make one: the opening time plus
    // one period.
    s.data().AmethystBoxRefreshEDate = -1;
    s.data().IsShopAmethystBoxGuide = 1;
    // Read before the tap on the menu, since OpenFromMenu lets more than a second pass before it
    // returns.
    const int64_t opened = s.Now();
    ShopUI* shop = s.OpenFromMenu();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(s.data().AmethystBoxRefreshEDate, opened + Period());
    EXPECT_EQ(ShopScene::Stored("AmethystBoxRefreshEDate"), opened + Period());
    EXPECT_FALSE(shop->IsInvoking("AmethystBoxCountdown"));
    // While the guide's flag is 1, the free button takes the place of the ad button.
    EXPECT_TRUE(s.ShownInShop(std::string(kNormal) + "FGoldBoxBtn"));
    EXPECT_FALSE(s.ShownInShop(std::string(kNormal) + "OpenAmethystBoxBtn"));

    shop->IsShopAmethystBoxGuide();
    s.tw.Advance(1.0f);
    // The path runs through the mask because the guide has moved the whole box under it; the path
    // inside the content would not find the box now.
    ASSERT_TRUE(s.Click("ShopUI(Clone)/VipGuideMask/AmethystBox/FGoldBoxBtn"));
    // Type 2 is the free route, and type 0 is the one paid with diamonds, as the luxury tests
    // show.
    EXPECT_EQ(shop->openGoldBoxType, 2);
    // Free of an ad, but not free of stock: the guide's box still counts as one of the two.
    EXPECT_EQ(s.data().AmethystBoxCount, 1);
    EXPECT_EQ(s.data().IsShopAmethystBoxGuide, 0);
    EXPECT_EQ(ShopScene::Stored("IsShopAmethystBoxGuide"), 0);
    EXPECT_TRUE(shop->IsInvoking("AmethystBoxCountdown"));
    // Compared with the whole balance rather than a difference, so it relies on the points bar
    // starting at 0 in this scene.
    EXPECT_EQ(s.data().MysticalBoxIntegral, GameConfig::instance.get()->小宝箱抽奖积分);
    TakeBox(s);
    EXPECT_TRUE(s.ShownInShop(std::string(kNormal) + "OpenAmethystBoxBtn"));
    EXPECT_FALSE(s.ShownInShop(std::string(kNormal) + "FGoldBoxBtn"));
    EXPECT_EQ(s.masks(), 0);
}

// E is the date the next refill falls due, so being late by n whole periods and a bit means n + 1
// boxes. At 1.2 periods late, the refills at E and E + P have both passed: 1 + 2 is cut to 2, and
// the next date is E + 2P. The date moves on by every refill passed, even those the cap throws
// away.
TEST(ShopBoxes, RefillsDueWhileTheShopWasClosedLandOnTheGridCappedAtTwo) {
    struct Case {
        double periods;
        int stockBefore, stockAfter;
        int nextInPeriods;  // from E, in periods
    };
    // 2.5 periods late with an empty stock: 3 boxes due, capped at 2, next at E + 3P.
    for (const Case c : {Case{2.5, 0, 2, 3}, Case{0.5, 0, 1, 1}, Case{1.2, 1, 2, 2}}) {
        SCOPED_TRACE(c.periods);
        ShopScene s;
        const int64_t e = s.Now();
        s.data().AmethystBoxCount = c.stockBefore;
        s.data().AmethystBoxRefreshEDate = static_cast<int>(e);
        // Moves the clock while the shop is still closed, so the whole catch-up has to happen on
        // opening.
        s.tw.clock().Advance(c.periods * Period());
        ShopUI* shop = s.OpenFromMenu();
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(s.data().AmethystBoxCount, c.stockAfter);
        if (c.nextInPeriods > 0) {
            // Counted from E, not from the opening. In the first row a grid restarted at the
            // opening would give E + 3.5P instead of E + 3P.
            EXPECT_NEAR(s.data().AmethystBoxRefreshEDate, e + static_cast<int64_t>(c.nextInPeriods) * Period(), 2);
            EXPECT_EQ(ShopScene::Stored("AmethystBoxCount"), c.stockAfter);
        }
        // Only the 0.5 row ends below the cap, with one box, so only there must the countdown run.
        EXPECT_EQ(shop->IsInvoking("AmethystBoxCountdown"), c.stockAfter < 2);
        EXPECT_EQ(s.ShopText(std::string(kNormal) + "Num/NumText"), "x" + std::to_string(c.stockAfter));
    }
}

TEST(ShopBoxes, TheCountdownShowsHoursWithAnHourLeftElseMinutesAndSeconds) {
    ShopScene s;
    ShopUI* shop = s.OpenFromMenu();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->CountdownLabel(s.Now() + 26 * 3600 + 5 * 60), "Refreshes in 2h 5m");
    // The argument is the end date, not a duration. 187 seconds are left here: 3 minutes and 7
    // seconds, each padded to two digits.
    EXPECT_EQ(shop->CountdownLabel(s.Now() + 3 * 60 + 7), "Refreshes in 03:07");
}

// The first half is the ordinary path, from 2 boxes to 1. The second half leaves the shop while an
// ad is pending, and the counts must stay where the first half left them.
TEST(ShopBoxes, TheNormalBoxByAdSpendsOneBoxAndNothingWhenTheShopIsGoneBeforeTheResult) {
    ShopScene s;
    s.data().AmethystBoxCount = 2;
    ShopUI* shop = s.OpenFromMenu();
    ASSERT_NE(shop, nullptr);
    // The falling stock serves as the sign that the ad's result has arrived, so WatchAd fails here
    // if no box is spent within its time limit.
    s.WatchAd(std::string(kNormal) + "OpenAmethystBoxBtn", [&] { return s.data().AmethystBoxCount == 1; });
    EXPECT_EQ(s.data().AmethystBoxCount, 1);
    EXPECT_EQ(s.data().AmethystBoxOpenCount, 1);
    EXPECT_EQ(s.data().passLevelCount, 0);
    TakeBox(s);

    // The first ad has been used up, so the test waits for the next one to be ready before it taps
    // again.
    ASSERT_TRUE(s.tw.RunUntil([] { return MorvaneSDK::Instance.get()->isReadyValue; }, 30.0f));
    ASSERT_TRUE(s.ClickInShop(std::string(kNormal) + "OpenAmethystBoxBtn"));
    s.tw.Step(2);
    // Back closes the shop two frames after the tap, before the ad can deliver its result.
    s.events().KeyEscapeClicked.Invoke();
    // Long enough for the ad's result to come in with no page left to receive it.
    s.tw.Advance(40.0f);
    // The Ref turns false once the page is destroyed, whereas the raw shop pointer would dangle
    // from here on.
    EXPECT_FALSE(s.page);
    EXPECT_EQ(s.data().AmethystBoxCount, 1);
    EXPECT_EQ(s.data().AmethystBoxOpenCount, 1);
    EXPECT_FALSE(OpenBox::instance.get());
    EXPECT_EQ(s.masks(), 0);
}

TEST(ShopBoxes, TheLuxuryAdStartsTheCooldownAndTheAdComesBackWhenItEnds) {
    ShopScene s;
    // A date of 0 lies in the past, so no cooldown runs and the ad button shows on opening.
    s.data().GoldBoxRefreshEDate = 0;
    ShopUI* shop = s.OpenFromMenu();
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(s.ShownInShop(std::string(kLuxury) + "AdGoldBoxBtn"));
    s.WatchAd(std::string(kLuxury) + "AdGoldBoxBtn", [&] { return s.data().GoldBoxOpenCount == 1; });
    const int cooldown = static_cast<int>(GameConfig::instance.get()->大宝箱CD刷新时间);
    // The cooldown starts at the ad's result, slightly before this reading of the clock, hence the
    // tolerance.
    EXPECT_NEAR(s.data().GoldBoxRefreshEDate, s.Now() + cooldown, 10);
    EXPECT_EQ(s.data().GoldBoxOpenCount, 1);
    EXPECT_FALSE(s.ShownInShop(std::string(kLuxury) + "AdGoldBoxBtn"));
    EXPECT_TRUE(s.ShownInShop(std::string(kLuxury) + "GoldCountdownText"));
    TakeBox(s);
    // Added to the time TakeBox has already used, a jump of one full cooldown lands past the
    // stored end date.
    s.tw.clock().Advance(cooldown);
    // The page stays open across the jump, so it needs some running frames to notice the end and
    // swap the text for the button.
    s.tw.Advance(1.1f);
    EXPECT_TRUE(s.ShownInShop(std::string(kLuxury) + "AdGoldBoxBtn"));
    EXPECT_FALSE(s.ShownInShop(std::string(kLuxury) + "GoldCountdownText"));
}

// The boundary case of the price check: a balance equal to the price must be enough, and the 0
// left over must switch the button off.
TEST(ShopBoxes, ALuxuryBoxForExactlyTheBalanceLeavesNothingAndTheButtonOff) {
    ShopScene s;
    const int price = GameConfig::instance.get()->大宝箱抽奖钻石数;
    s.data().Diamond = price;
    ShopUI* shop = s.OpenFromMenu();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(s.ShopText(std::string(kLuxury) + "DGoldBoxBtn/PriceText"), std::to_string(price));
    EXPECT_TRUE(s.Interactable(std::string(kLuxury) + "DGoldBoxBtn"));
    ASSERT_TRUE(s.ClickInShop(std::string(kLuxury) + "DGoldBoxBtn"));
    EXPECT_EQ(shop->openGoldBoxType, 0);
    // The price is gone at the tap, before the rewards are taken.
    EXPECT_EQ(s.data().Diamond, 0);
    EXPECT_FALSE(s.Interactable(std::string(kLuxury) + "DGoldBoxBtn"));
    // The pulse stops with the button's own scale back to 1.
    EXPECT_FLOAT_EQ(s.InShop(std::string(kLuxury) + "DGoldBoxBtn")->localScale().x, 1.0f);
    TakeBox(s);
    // Restarting as if the app had been killed shows that both the spending and the open count had
    // reached storage.
    s.Relaunch(/*kill=*/true);
    EXPECT_EQ(s.data().Diamond, 0);
    EXPECT_EQ(s.data().GoldBoxOpenCount, 1);
}

// Follows the points through three boxes. A luxury box adds 30 and the bar holds 100: 95 + 30 =
// 125 first earns a free box, then, with that box still waiting, only fills the bar.
TEST(ShopBoxes, AFullBarOffersOneFreeLuxuryBoxAndASecondFullBarLeavesItNonInteractable) {
    ShopScene s;
    s.data().MysticalBoxIntegral = 95;
    s.data().isCanFreeOpenGold = 0;
    // Has to cover the price, because the first two boxes are opened by the diamond route.
    s.data().Diamond = 500;
    ShopUI* shop = s.OpenFromMenu();
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(s.ClickInShop(std::string(kLuxury) + "DGoldBoxBtn"));
    // The excess stays in the data while the opening page is up; the cut to 100 comes only after
    // the rewards are taken.
    EXPECT_EQ(s.data().MysticalBoxIntegral, 125);
    TakeBox(s);
    // Cut to 100, the bar fills: the free box waits and the bar empties.
    EXPECT_EQ(s.data().isCanFreeOpenGold, 1);
    EXPECT_EQ(ShopScene::Stored("isCanFreeOpenGold"), 1);
    EXPECT_EQ(s.data().MysticalBoxIntegral, 0);
    EXPECT_TRUE(s.Find("ShopUI(Clone)/MessageAlertUI")->gameObject()->activeSelf());
    EXPECT_TRUE(s.ShownInShop(std::string(kLuxury) + "FGoldBoxBtn"));
    EXPECT_FALSE(s.ShownInShop(std::string(kLuxury) + "DGoldBoxBtn"));
    EXPECT_TRUE(s.Interactable(std::string(kLuxury) + "FGoldBoxBtn"));
    EXPECT_EQ(s.ShopText("MysticalBoxReward/progressText"), "0/100");
    // The notice about the free box has to be closed before the test goes on with the shop beneath
    // it.
    ASSERT_TRUE(s.Click("ShopUI(Clone)/MessageAlertUI/Panel/CloseBtn"));
    s.tw.Advance(0.4f);

    // A second full bar while the free box waits: the points stay at the threshold.
    s.data().MysticalBoxIntegral = 95;
    // Called directly, since the diamond button is hidden while a free box waits.
    shop->OpenGoldBoxBtn(0);
    TakeBox(s);
    // Again 125 is cut to 100, but the bar does not empty, because isCanFreeOpenGold is already 1.
    EXPECT_EQ(s.data().MysticalBoxIntegral, 100);
    EXPECT_FALSE(s.Interactable(std::string(kLuxury) + "FGoldBoxBtn"));

    // The free box itself: used, the latch clears once the points are below the threshold.
    s.data().MysticalBoxIntegral = 0;
    // Called directly because the free button has just been shown to be off. With the points at 0,
    // this box brings them only to 30, so no new free box is earned and the diamond button
    // returns.
    shop->OpenGoldBoxBtn(2);
    EXPECT_EQ(shop->openGoldBoxType, 2);
    EXPECT_EQ(s.data().isCanFreeOpenGold, 0);
    TakeBox(s);
    EXPECT_TRUE(s.ShownInShop(std::string(kLuxury) + "DGoldBoxBtn"));
    EXPECT_EQ(s.masks(), 0);
    EXPECT_EQ(s.missing(), 0);
}

// The claim day turns at 01:00, not at midnight. VipClaimOpen takes both times as arguments, so
// the table needs no scene and no running clock.
TEST(ShopBoxes, TheDailyVipClaimOpensAtOneOClock) {
    using engine::DateTime;
    const DateTime day(2026, 3, 4);
    struct Case {
        DateTime claim, now;
        bool open;
    };
    // A claim at 00:30 belongs to the day before, so it blocks 00:59 but not 01:00:01. A claim at
    // exactly 01:00 already counts for the new day: it still blocks 23:00 and frees the claim
    // after 01:00 on the next day. With no claim ever made, even midnight is open.
    const Case cases[] = {
        {DateTime::MinValue(), day, true},
        {day.AddMinutes(30), day.AddMinutes(59), false},
        {day.AddMinutes(30), day.AddHours(1).AddSeconds(1), true},
        {day.AddHours(1), day.AddHours(23), false},
        {day.AddHours(1), day.AddDays(1).AddHours(1).AddSeconds(1), true},
    };
    for (const Case& c : cases) EXPECT_EQ(ShopUI::VipClaimOpen(c.claim, c.now), c.open);
}

TEST(ShopBoxes, TwoTapsOnTheVipClaimAndTwoOksCreditTheDiamondsOnce) {
    ShopScene s;
    s.iap().isVip = true;
    s.data().GetVipDiamondRewardTime = engine::DateTime::MinValue();
    // The balance before the claim is the baseline, so a double credit would show as two rewards
    // on top of it.
    const int diamonds = s.data().Diamond;
    ShopUI* shop = s.OpenFromMenu();
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(s.ShownInShop("SubscribeReward/GetRewardBtn"));
    EXPECT_EQ(s.ShopText("SubscribeReward/GetRewardBtn/PriceText"), "Claim");
    ASSERT_TRUE(s.ClickInShop("SubscribeReward/GetRewardBtn"));
    // The method is called directly because the first result page now lies over the button.
    shop->OnGetVipDiamondReward();  // the second tap, under the first page
    s.tw.Step(2);
    s.TapOK();
    s.TapOK();
    s.tw.Advance(3.0f);
    const int reward = GameConfig::instance.get()->订阅后钻石奖励;
    EXPECT_EQ(s.data().Diamond, diamonds + reward);
    EXPECT_EQ(s.ShopText("SubscribeReward/GetRewardBtn/PriceText"), "Claimed");
    EXPECT_FALSE(s.Interactable("SubscribeReward/GetRewardBtn"));
    // The balance must survive the restart unchanged: neither lost nor credited a second time.
    s.Relaunch(/*kill=*/true);
    EXPECT_EQ(s.data().Diamond, diamonds + reward);
}

}  // namespace
}  // namespace zandrove

namespace zandrove {
namespace {

// With both guides armed, the VIP guide goes first and the box guide must wait for its end. The
// tap on the claim ends the first guide, and the OK on the result page starts the second.
TEST(ShopGuides, TheVipGuideRunsOnceForASubscriberAndTheClaimEndsItThenTheBoxGuideFollows) {
    testing::ShopScene s;
    s.iap().isVip = true;
    s.data().IsShopVipGuide = 1;
    s.data().IsShopAmethystBoxGuide = 1;
    s.data().GetVipDiamondRewardTime = engine::DateTime::MinValue();
    ShopUI* shop = s.OpenFromMenu();
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(s.Find("ShopUI(Clone)/VipGuideMask")->gameObject()->activeSelf());
    EXPECT_TRUE(s.Find("ShopUI(Clone)/FingerSprite")->gameObject()->activeSelf());
    // Found under the mask, because the guide lifts the whole subscription section out of the
    // content.
    ASSERT_TRUE(s.Click("ShopUI(Clone)/VipGuideMask/SubscribeReward/GetRewardBtn"));
    EXPECT_EQ(s.data().IsShopVipGuide, 0);
    EXPECT_EQ(testing::ShopScene::Stored("IsShopVipGuide"), 0);
    // The section must go back under the content when its guide ends, or it would stay with the
    // mask and be hidden along with it.
    EXPECT_EQ(s.InShop("SubscribeReward")->parent(), shop->Content.get());
    s.TapOK();
    s.tw.Advance(1.0f);
    // The claim's OK starts the supply-box guide: the box under the mask, the hand on its free button.
    ASSERT_TRUE(s.Find("ShopUI(Clone)/VipGuideMask/AmethystBox"));
    EXPECT_TRUE(s.Click("ShopUI(Clone)/VipGuideMask/AmethystBox/FGoldBoxBtn"));
    EXPECT_EQ(s.data().IsShopAmethystBoxGuide, 0);
    EXPECT_FALSE(s.Find("ShopUI(Clone)/VipGuideMask")->gameObject()->activeSelf());
    EXPECT_EQ(s.masks(), 0);
}

TEST(ShopGuides, TheSaleGuideShowsTheSaleOverTheMaskAndEndsAtTheBuyTap) {
    testing::ShopScene s;
    // 1 arms the sale guide and 2 marks it done; the fixture sets 2, so the other tests open
    // without it.
    s.data().IsFirstResult = 1;
    s.data().IsCanCurrentTrySkinId = 1;
    s.data().CurrentTrySkinId = 111;
    // An end date ten minutes ahead keeps the sale running for the whole test.
    s.data().BuySkinEDate = static_cast<int>(s.Now() + 600);
    s.data().Diamond = 1000;
    ShopUI* shop = s.OpenFromMenu();
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(s.Find("ShopUI(Clone)/LimitedMask/LimitedTimeReward"));
    ASSERT_TRUE(s.Click("ShopUI(Clone)/LimitedMask/LimitedTimeReward/DBuySkinBtn"));
    // The flag changes at the tap itself, and the stored value with it, so the guide will not
    // return on the next visit.
    EXPECT_EQ(s.data().IsFirstResult, 2);
    EXPECT_EQ(testing::ShopScene::Stored("IsFirstResult"), 2);
    EXPECT_FALSE(s.Find("ShopUI(Clone)/LimitedMask")->gameObject()->activeSelf());
    // Being back in the content is not enough: the sale has to be the first section again, or the
    // order of the page would change.
    EXPECT_EQ(s.InShop("LimitedTimeReward")->GetSiblingIndex(), 0);
}

// A guide's mask covers the shop's return button: a tap on the mask itself ends the guide, so a
// player who cannot pay for the sale (or does not want the VIP) is never held in the shop.
TEST(ShopGuides, ATapOnEitherGuidesMaskEndsItSoTheShopCanBeLeftWithoutPaying) {
    // Each row arms one guide and names its flag, since the two flags end differently: the sale's
    // at 2, the VIP's at 0.
    struct Case {
        const char* mask;
        std::function<void(testing::ShopScene&)> arm;
        std::function<int(testing::ShopScene&)> guideFlag;
        int flagAfter;
    };
    const Case cases[] = {
        {"LimitedMask",
         [](testing::ShopScene& s) {
             s.data().IsFirstResult = 1;
             s.data().IsCanCurrentTrySkinId = 1;
             s.data().CurrentTrySkinId = 111;
             s.data().BuySkinEDate = static_cast<int>(s.Now() + 600);
             s.data().Diamond = 0;
         },
         [](testing::ShopScene& s) { return s.data().IsFirstResult; }, 2},
        {"VipGuideMask",
         [](testing::ShopScene& s) {
             s.iap().isVip = true;
             s.data().IsShopVipGuide = 1;
             // Kept off so that no second guide can raise the same mask again after the first one
             // ends.
             s.data().IsShopAmethystBoxGuide = 0;
             s.data().GetVipDiamondRewardTime = engine::DateTime::MinValue();
         },
         [](testing::ShopScene& s) { return s.data().IsShopVipGuide; }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        testing::ShopScene s;
        // Runs after the fixture has switched all guides off and before the shop opens, which is
        // when the guides are read.
        c.arm(s);
        ASSERT_NE(s.OpenFromMenu(), nullptr);
        const std::string mask = std::string("ShopUI(Clone)/") + c.mask;
        ASSERT_TRUE(s.Find(mask)->gameObject()->activeSelf());
        // The tap meant for the return button lands on the mask, and ends the guide.
        EXPECT_FALSE(s.Click("ShopUI(Clone)/ShopReturnBtn"));
        EXPECT_FALSE(s.Find(mask)->gameObject()->activeSelf());
        EXPECT_FALSE(s.Find("ShopUI(Clone)/FingerSprite")->gameObject()->activeSelf());
        EXPECT_EQ(c.guideFlag(s), c.flagAfter);
        s.tw.Advance(0.5f);
        // With the mask gone, the same tap now reaches the return button.
        EXPECT_TRUE(s.Click("ShopUI(Clone)/ShopReturnBtn"));
    }
}

TEST(ShopGuides, TheSubscribeButtonHidesTheShopAndTheVipPopupsReturnShowsItAgain) {
    testing::ShopScene s;
    s.iap().isVip = false;
    ShopUI* shop = s.OpenFromMenu();
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(s.ClickInShop("SubscribeReward/GoToSubscibeBtn"));
    s.tw.Advance(0.5f);
    // The shop is switched off, not destroyed, so the shop pointer stays valid for the checks
    // after the return.
    EXPECT_FALSE(shop->gameObject()->activeSelf());
    EXPECT_EQ(PopBoxManager::curPopBoxType.get(), EnumPopBoxType::vip);
    ASSERT_TRUE(s.Click("PopBox(Clone)/box/SubscribeVIP(Clone)/Panel/ReturnShopBtn"));
    s.tw.Advance(0.5f);
    // Checked first, because the next line uses the raw pointer, which would dangle if the popup
    // had destroyed the page.
    ASSERT_TRUE(s.page);
    EXPECT_TRUE(shop->gameObject()->activeSelf());
    EXPECT_TRUE(s.ShownInShop("SubscribeReward/GoToSubscibeBtn"));
    EXPECT_EQ(s.masks(), 0);
}

}  // namespace
}  // namespace zandrove
