// The result rewards page after a normal race on the real main scene: its rows, x1 by the collect
// button and x3 after a rewarded ad, each credited once per showing (the Back key included, and a
// slow ad's result after a collect), and the return to the menu a second later.

#include <gtest/gtest.h>

#include <string>

#include "engine/log/Debug.h"
#include "game/services/MorvaneSDK.h"
#include "platform/device/SimulatedDevice.h"
#include "platform/sdk/SimulatedAdMediation.h"
#include "tests/game/screens/race_end/ResultsFixture.h"

namespace zandrove::testing {
namespace {

// A level inside its progress run that unlocks nothing and has no wheel: a podium finish fills the
// bar a step without opening any popup, so the page goes straight on to its buttons.
constexpr int kMidRunLevel = 9;

struct RowsCase {
    const char* name;
    int rank;
    bool doubleCoin;
    int coinLevel;
    float turnCoins;
    int pickupCoins;
    int diamonds;
    const char* passRow;
    const char* turnRow;
    int once;    // coins credited by collect
    int triple;  // coins credited by x3
};

const RowsCase kRows[] = {
    {"flip_coins_doubled_at_bonus_1_2", 5, true, 5, 100.0f, 0, 0, "0", "240", 240, 720},
    {"pass_reward_of_map_1_with_double_coin", 1, true, 1, 0.0f, 0, 0, "1,000", "0", 500, 1500},
    {"fourth_place_keeps_the_race_coins", 4, false, 1, 50.0f, 30, 2, "0", "50", 80, 240},
};

class Settlement : public ::testing::TestWithParam<RowsCase> {
  protected:
    void Prepare(Results& r) {
        const RowsCase& c = GetParam();
        r.data().CurrentCoinBonusLevel = c.coinLevel;
        r.session()->useDoubleCoin = c.doubleCoin;
        r.hub()->turnCoins = c.turnCoins;
        r.hub()->pickupCoins = c.pickupCoins;
        r.hub()->coinsAdditions = c.turnCoins + static_cast<float>(c.pickupCoins);
        r.hub()->diamondCollect = c.diamonds;
        r.Finish(c.rank);
        ASSERT_TRUE(r.RunUntilButtons());
    }
};

TEST_P(Settlement, TheRowsShowTheRaceAndCollectCreditsOnceThenTheMenuFollows) {
    const RowsCase& c = GetParam();
    Results r(kMidRunLevel);
    Prepare(r);
    EXPECT_EQ(r.RewardsText("IncomeMiddle/Rewards_level/CoinsText"), c.passRow);
    EXPECT_EQ(r.RewardsText("IncomeMiddle/Rewards_turn/CoinsText"), c.turnRow);
    EXPECT_EQ(r.Shown("ResultRewardsUI/Rewards_TitleFailed"), c.rank >= 4);
    EXPECT_EQ(r.Shown("ResultRewardsUI/Rewards_TitleSucess"), c.rank < 4);
    EXPECT_EQ(r.Shown("ResultRewardsUI/IncomeBottom/totalCoin1"), c.diamonds == 0);
    EXPECT_EQ(r.Shown("ResultRewardsUI/IncomeBottom/totalDiamond"), c.diamonds > 0);
    EXPECT_EQ(r.data().CurrentLevel, c.rank < 4 ? kMidRunLevel + 1 : kMidRunLevel);
    r.tw.Advance(2.0f);  // the button's pop-in
    const int coins = r.data().coins;
    const int diamonds = r.data().Diamond;
    EXPECT_TRUE(r.Click("ReturnMainBtn").delivered);
    EXPECT_EQ(r.data().coins - coins, c.once);
    EXPECT_EQ(r.data().Diamond - diamonds, c.diamonds);
    EXPECT_EQ(r.record().coins, c.once);
    r.Back();
    EXPECT_FALSE(r.Click("ReturnMainBtn").delivered && r.data().coins - coins != c.once);
    EXPECT_EQ(r.data().coins - coins, c.once);
    EXPECT_TRUE(r.ReturnedToMenu());
    EXPECT_FALSE(r.Shown("ResultRewardsUI"));
    EXPECT_TRUE(r.InputFree());
    EXPECT_TRUE(r.Errors().empty());
    EXPECT_EQ(r.MissingAssets(), 0);
}

TEST_P(Settlement, TheTripleAfterARewardedAdCreditsThePassAndRaceCoinsThreeTimesAndTheDiamondsOnce) {
    const RowsCase& c = GetParam();
    Results r(kMidRunLevel);
    ASSERT_TRUE(r.RunUntil([] { return MorvaneSDK::Instance.get()->isReadyValue; }, 5.0f));
    Prepare(r);
    r.tw.Advance(2.0f);
    const int coins = r.data().coins;
    const int diamonds = r.data().Diamond;
    ASSERT_TRUE(r.Shown("ResultRewardsUI/DoubleCoinsBtn"));
    EXPECT_TRUE(r.Click("DoubleCoinsBtn").delivered);
    ASSERT_TRUE(r.RunUntil([&] { return r.data().coins != coins; }, 40.0f));
    EXPECT_EQ(r.data().coins - coins, c.triple);
    EXPECT_EQ(r.data().Diamond - diamonds, c.diamonds);
    EXPECT_EQ(r.record().video_name, "三倍奖励=1_");
    // Back after the triple credits nothing more.
    r.Back();
    EXPECT_EQ(r.data().coins - coins, c.triple);
    EXPECT_TRUE(r.ReturnedToMenu());
    EXPECT_TRUE(r.InputFree());
    EXPECT_TRUE(r.Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(Settlement, Settlement, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SettlementOnce, BackCollectsOnlyWhileTheCollectButtonShowsAndOnlyOnce) {
    Results r;
    r.hub()->coinsAdditions = 10.0f;
    r.hub()->pickupCoins = 10;
    r.Finish(8);
    ASSERT_TRUE(r.RunUntilShown("ResultUI", 5.0f));
    r.Back();  // opens the rewards page
    ASSERT_TRUE(r.Shown("ResultRewardsUI"));
    const int coins = r.data().coins;
    r.Back();  // the buttons are not revealed yet
    EXPECT_EQ(r.data().coins, coins);
    ASSERT_TRUE(r.RunUntilButtons());
    r.Back();
    EXPECT_EQ(r.data().coins, coins + 10);
    r.Back();
    EXPECT_EQ(r.data().coins, coins + 10);
    EXPECT_EQ(r.Credits("结算金币收入"), 1);
    EXPECT_TRUE(r.ReturnedToMenu());
}

TEST(SettlementOnce, WithoutAdButtonsTheCollectButtonIsCentredAndTheTripleNeverShows) {
    Results r;
    r.data().IsShowADBtn = false;
    r.Finish(5);
    ASSERT_TRUE(r.RunUntilButtons());
    r.tw.Advance(3.0f);
    EXPECT_FALSE(r.Shown("ResultRewardsUI/DoubleCoinsBtn"));
    EXPECT_EQ(r.hub()->ResultRewardsUI->transform()->Find("ReturnMainBtn")->localPosition().x, 0.0f);
}

// Without a network the buttons come back 2.5 s after the ad request; a collect then settles the
// showing, and the ad's late reward is dropped instead of crediting x3 on top.
TEST(SettlementOnce, ALateTripleResultAfterACollectCreditsNothing) {
    Results r;
    ASSERT_TRUE(r.RunUntil([] { return MorvaneSDK::Instance.get()->isReadyValue; }, 5.0f));
    platform::SimulatedDevice::Of(r.tw.world()).mutableProfile().internetReachability = "NotReachable";
    platform::sdk::AdShowScript slow;
    slow.playSeconds = 5.0;
    slow.closeSeconds = 0.0;
    platform::sdk::SimulatedAdMediation::Of(r.tw.world()).ScriptShow(platform::sdk::AdKind::Rewarded, slow);
    r.hub()->coinsAdditions = 100.0f;
    r.hub()->pickupCoins = 100;
    r.Finish(5);
    ASSERT_TRUE(r.RunUntilButtons());
    r.tw.Advance(2.0f);
    const int coins = r.data().coins;
    engine::LogCapture capture;
    EXPECT_TRUE(r.Click("DoubleCoinsBtn").delivered);
    EXPECT_FALSE(r.hub()->ReturnMainBtn->interactable());
    r.tw.Advance(3.0f);
    EXPECT_TRUE(r.Click("ReturnMainBtn").delivered);
    EXPECT_EQ(r.data().coins - coins, 100);
    r.tw.Advance(4.0f);
    EXPECT_EQ(r.data().coins - coins, 100);
    EXPECT_TRUE(capture.Contains("doubleCoins result came after"));
    EXPECT_TRUE(r.ReturnedToMenu());
    EXPECT_TRUE(r.InputFree());
}

}  // namespace
}  // namespace zandrove::testing
