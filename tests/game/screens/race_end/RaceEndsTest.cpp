// The two races that end on the end page instead of the ranking, on the real main scene: the
// reward level's collect x1 and x3 (coins at the bonus and under double coin, diamonds once, one
// decision per showing), its unlocked item's tips box before the return, and leaving the
// tutorial: the replayed training's progress given back, and the VIP skins of a first tutorial.

#include <gtest/gtest.h>

#include <string>

#include "engine/log/Debug.h"
#include "engine/ui/Text.h"
#include "game/core/ItemManager.h"
#include "game/screens/hub/TipsBoxManager.h"
#include "game/services/IAPManager.h"
#include "game/services/MorvaneSDK.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/sdk/SimulatedAdMediation.h"
#include "tests/game/screens/race_end/ResultsFixture.h"

namespace zandrove::testing {
namespace {

// Clicks are given the path from the canvas down, while Shown is given only the part below
// UIManager.
constexpr const char* kEnd = "Canvas/UIManager/TutEnd";

// A reward level 4 with known winnings. 40 coins at the 1.5 bonus and under double coin make 40 *
// 1.5 * 2 = 120, the plain collect's amount, and the x3 button makes that 360. The 3 diamonds are
// paid as they are in both cases.
struct RewardLevel : Results {
    RewardLevel() : Results(4) {
        data().CurrentCoinBonusLevel = 11;  // coin effect 1.5
        session()->useDoubleCoin = true;
        hub()->coinsAdditions = 40.0f;
        hub()->pickupCoins = 40;
        hub()->diamondCollect = 3;
    }
    // Ends the level directly, without a race. A failed ASSERT leaves only this function, so the
    // calling test carries on after it.
    void End() {
        session()->ArrivalsEnd();
        ASSERT_TRUE(Shown("TutEnd"));
        ASSERT_TRUE(InputFree());
    }
    // A child that is not there gives a text no expectation matches, so the test reports a
    // mismatch and does not crash on a null transform.
    std::string EndText(const char* child) {
        engine::Transform* t = session()->TutEnd->transform()->Find(child);
        return t ? t->gameObject()->GetComponent<engine::Text>()->text() : "<missing>";
    }
    // A click that does not land is reported here with its reason, and the result is still
    // returned for the caller's own check.
    engine::ClickResult ClickEnd(const char* child) {
        engine::ClickResult click = tw.Click(std::string(kEnd) + "/" + child);
        if (!click.delivered) ADD_FAILURE() << click.reason;
        return click;
    }
};

TEST(RewardLevelEnd, CollectCreditsTheCoinsAtTheBonusUnderDoubleCoinAndTheDiamondsOnce) {
    RewardLevel r;
    r.End();
    EXPECT_EQ(r.EndText("Middle/coin"), "120");
    const int coins = r.data().coins;
    const int diamonds = r.data().Diamond;
    EXPECT_TRUE(r.ClickEnd("btndock/collectBtn").delivered);
    EXPECT_EQ(r.data().coins - coins, 120);
    EXPECT_EQ(r.data().Diamond - diamonds, 3);
    // The decision is taken: the page is off and a second request does nothing.
    r.hub()->OnRewardLevelEndBtn(1);
    r.Back();
    EXPECT_EQ(r.data().coins - coins, 120);
    // A reward level counts as cleared too: the player is now on 5, still on the same map. The
    // record's type is "2", where a normal level such as 5 gives "0".
    EXPECT_EQ(r.data().CurrentLevel, 5);
    EXPECT_EQ(r.record().current_type, "2");
    EXPECT_FALSE(r.hub()->isNextBigLevel);
    EXPECT_TRUE(r.ReturnedToMenu());
    EXPECT_FALSE(r.Shown("TutEnd"));
    EXPECT_TRUE(r.InputFree());
    EXPECT_TRUE(r.Errors().empty());
    EXPECT_EQ(r.MissingAssets(), 0);
}

TEST(RewardLevelEnd, TheTripleAfterTheAdCreditsThreeTimesTheCoinsAndTheDiamondsOnce) {
    RewardLevel r;
    // The ad has to be ready before the page opens, so that the tap on the x3 button can start it.
    ASSERT_TRUE(r.RunUntil([] { return MorvaneSDK::Instance.get()->isReadyValue; }, 5.0f));
    r.End();
    const int coins = r.data().coins;
    const int diamonds = r.data().Diamond;
    r.tw.Advance(0.5f);  // the x3 button breathes in
    EXPECT_TRUE(r.ClickEnd("btndock/doubleBtn").delivered);
    // Waits for the first change of the coins, not for a fixed time, since the ad has to finish
    // first. The whole 360 must arrive with that change, so a payout spread over several steps
    // would fail.
    ASSERT_TRUE(r.RunUntil([&] { return r.data().coins != coins; }, 40.0f));
    EXPECT_EQ(r.data().coins - coins, 360);
    // The ad triples the coins alone: 3 diamonds, not 9.
    EXPECT_EQ(r.data().Diamond - diamonds, 3);
    EXPECT_EQ(r.record().video_name, "三倍领取=1_");
    EXPECT_TRUE(r.ReturnedToMenu());
    EXPECT_TRUE(r.InputFree());
}

TEST(RewardLevelEnd, ASlowAdsResultAfterTheCollectCreditsNothingMore) {
    RewardLevel r;
    ASSERT_TRUE(r.RunUntil([] { return MorvaneSDK::Instance.get()->isReadyValue; }, 5.0f));
    platform::sdk::AdShowScript slow;
    // The ad plays for 5 s and closes without delay, so its result arrives within the 8 s run
    // below, well after the collect.
    slow.playSeconds = 5.0;
    slow.closeSeconds = 0.0;
    platform::sdk::SimulatedAdMediation::Of(r.tw.world()).ScriptShow(platform::sdk::AdKind::Rewarded, slow);
    r.End();
    const int coins = r.data().coins;
    // Capturing starts before the click so that the late result's message cannot be missed.
    engine::LogCapture capture;
    r.tw.Advance(0.5f);
    EXPECT_TRUE(r.ClickEnd("btndock/doubleBtn").delivered);
    r.hub()->OnRewardLevelEndBtn(1);  // the collect while the ad still plays
    r.tw.Advance(8.0f);
    // Paying both decisions would give 120 + 360 = 480. Only the collect, which came first, may
    // count.
    EXPECT_EQ(r.data().coins - coins, 120);
    EXPECT_TRUE(capture.Contains("doubleCoins result came after"));
}

TEST(RewardLevelEnd, ALevelThatUnlocksAnItemReturnsOnlyWhenItsTipsBoxCloses) {
    RewardLevel r;
    // The row is taken by reference, so the edit lands in this world's level table and not in a
    // copy.
    for (LevelEntity& row : r.data().LevelDataBase.Entities)
        if (row.id == 4) {
            row.unlockItemID = 805;
            // The type is borrowed from level 3, which is known to unlock an item, so no type
            // value has to be written here.
            row.unlockItemType = r.data().GetLevelById(3)->unlockItemType;
        }
    r.End();
    const int shields = r.data().HaveCarports[805];
    EXPECT_TRUE(r.ClickEnd("btndock/collectBtn").delivered);
    ASSERT_EQ(TipsBoxManager::curTipsBoxType.get(), EnumTipsBoxType::unlockItem);
    EXPECT_EQ(r.data().HaveCarports[805], shields + 1);
    // Three seconds pass with the box still open. The mask must stay away, which shows that the
    // return waits for the box and not for a timer.
    r.tw.Advance(3.0f);
    EXPECT_FALSE(r.Shown("OverMask"));
    EXPECT_TRUE(r.tw.Click("Canvas/UIManager/TipsBox(Clone)/box/UIUnlockItemTipsBox(Clone)/ConfirmBtn").delivered);
    EXPECT_TRUE(r.ReturnedToMenu());
    EXPECT_EQ(r.data().HaveCarports[805], shields + 1);
    EXPECT_TRUE(r.InputFree());
}

TEST(TutorialEnd, AReplayedTrainingGivesBackTheProgressAndIsOrdinaryAfterwards) {
    Results r(12);
    // The three upgrade levels differ from each other, so a restore that mixed them up would fail.
    r.data().CurrentBikeLevel = 3;
    r.data().CurrentSpeedLevel = 7;
    r.data().CurrentVelocityLevel = 4;
    r.session()->RepeatTutorial();
    // The replay really has dropped the level to 1, so finding 12 again at the end proves a
    // restore.
    ASSERT_EQ(r.data().CurrentLevel, 1);
    // The fraction matters: the income event must carry 25.5 as a float. An int in the event would
    // make std::get throw, and a rounded amount would fail the comparison.
    r.hub()->coinsAdditions = 25.5f;
    r.session()->ArrivalsEnd();
    ASSERT_TRUE(r.Shown("TutEnd"));
    ASSERT_TRUE(r.InputFree());
    EXPECT_TRUE(r.tw.Click(std::string(kEnd) + "/ReturnMainBtn").delivered);
    r.Back();  // once per showing
    EXPECT_EQ(r.data().CurrentLevel, 12);
    EXPECT_EQ(r.data().CurrentBikeLevel, 3);
    EXPECT_EQ(r.data().CurrentSpeedLevel, 7);
    EXPECT_EQ(r.data().CurrentVelocityLevel, 4);
    // Restoring is not enough, the saved copies must be gone from the preferences as well.
    for (const char* key : {"tempCurrentLevel", "tempCurrentBikeLevel", "tempCurrentSpeedLevel", "tempCurrentVelocityLevel"})
        EXPECT_FALSE(platform::PlayerPrefs::HasKey(key)) << key;
    EXPECT_FALSE(r.session()->isReapeatTutorial);
    EXPECT_EQ(r.data().isNoviceGuide, 0);
    const NamedEventRecord* training = r.log().LastNamedEvent("trainingStart");
    ASSERT_NE(training, nullptr);
    EXPECT_EQ(std::get<int>(*training->properties.Find("Type")), 1);
    const NamedEventRecord* income = r.log().LastNamedEvent("currency_in");
    ASSERT_NE(income, nullptr);
    EXPECT_FLOAT_EQ(std::get<float>(*income->properties.Find("currency_num")), 25.5f);
    EXPECT_EQ(std::get<std::string>(*income->properties.Find("currency_reason")), "新手引导领取奖励");
    EXPECT_TRUE(r.ReturnedToMenu());
    EXPECT_TRUE(r.InputFree());
    EXPECT_TRUE(r.Errors().empty());
}

TEST(TutorialEnd, AVipLeavingTheFirstTutorialOwnsAndWearsEveryVipSkinInTableOrder) {
    Results r(1);
    IAPManager::instance.get()->isVip = true;
    r.data().isNoviceGuide = 1;
    // The end page is switched on by hand and its button handler called directly, so neither a
    // race nor a click is needed.
    r.session()->TutEnd->SetActive(true);
    r.hub()->OnTutEndBtn();
    const auto& owned = r.data().HaveSkinList;
    EXPECT_NE(std::find(owned.begin(), owned.end(), 40), owned.end());
    EXPECT_NE(std::find(owned.begin(), owned.end(), 112), owned.end());
    // Owning the skins is not enough: rider 40 and bike 112 must also be the ones in use.
    EXPECT_EQ(r.data().CurrentUseRiderId, 40);
    EXPECT_EQ(r.data().CurrentUseBikeId, 112);
    EXPECT_TRUE(r.hub()->doneStageZero);
    EXPECT_TRUE(r.ReturnedToMenu());
}

}  // namespace
}  // namespace zandrove::testing
