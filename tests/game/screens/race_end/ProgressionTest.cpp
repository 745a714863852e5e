// What a finished race does to the player's progress, on the real main scene: the level advanced
// 3.5 s after a top-three finish with its unlock and new-map flags, the last level kept, the
// player's value judged on a stuck-point level, the limited-time reward's count, and the popup
// the rewards page opens for the level just cleared.

#include <gtest/gtest.h>

#include <string>

#include "engine/text/Localization.h"
#include "engine/ui/LocalizationService.h"
#include "engine/ui/Text.h"
#include "game/screens/hub/PopBoxManager.h"
#include "game/screens/hub/TipsBoxManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/game/screens/race_end/ResultsFixture.h"

namespace zandrove::testing {
namespace {

// Keeps overwriting the match as it walks the log, so the record logged last wins. The result is
// null when no record carries the key, so callers assert it before reading the value.
const UserPropertyRecord* LastUserProperty(AnalyticsLog& log, const std::string& key) {
    const UserPropertyRecord* last = nullptr;
    for (const UserPropertyRecord* r : log.UserProperties())
        if (r->properties.Find(key)) last = r;
    return last;
}

TEST(Progression, ATopThreeFinishAdvancesTheLevelThreeAndAHalfSecondsLater) {
    Results r(5);
    r.data().CurrentMapWinCount = 4;
    r.Finish(2);
    EXPECT_EQ(r.levelAtComplete, 5);
    // The two steps straddle the 3.5 s delay: at 3.4 s the level must still be 5, and at 3.6 s it
    // must be 6.
    r.tw.Advance(3.4f);
    EXPECT_EQ(r.data().CurrentLevel, 5);
    r.tw.Advance(0.2f);
    EXPECT_EQ(r.data().CurrentLevel, 6);
    EXPECT_EQ(r.data().CurrentMapWinCount, 5);
    // The race record keeps the level that was raced, 5, although the player's own level is
    // already 6 here.
    EXPECT_EQ(r.record().level, 5);
    EXPECT_EQ(r.record().current_type, "0");
    // Going from 5 to 6 stays on the same map, so only the small-level flag is set. The
    // stuck-point test covers the big one.
    EXPECT_TRUE(r.hub()->isNextSmallLevel);
    EXPECT_FALSE(r.hub()->isNextBigLevel);
    EXPECT_EQ(platform::PlayerPrefs::GetInt("CurrentLevel"), 6);
    const NamedEventRecord* up = r.log().LastNamedEvent("lvl_up");
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(std::get<int>(*up->properties.Find("lv1")), 5);
    EXPECT_EQ(std::get<int>(*up->properties.Find("lv2")), 6);
    // At most once per race.
    r.hub()->ResultHandle();
    EXPECT_EQ(r.data().CurrentLevel, 6);
}

TEST(Progression, AFourthPlaceOnlyMarksTheRecordAndCountsForTheLimitedReward) {
    Results r(5);
    // The player starts unjudged with one finish counted, so a fourth place must bring the count
    // to 2. The level stays at 5 because only a top-three finish advances it.
    r.data().isLowerPlayerForLimitReward = 0;
    r.data().passLevelCount = 1;
    r.Finish(4);
    r.tw.Advance(3.6f);
    EXPECT_EQ(r.data().CurrentLevel, 5);
    EXPECT_EQ(r.record().result, 0);
    EXPECT_EQ(r.data().passLevelCount, 2);
    EXPECT_FALSE(r.hub()->isNextSmallLevel);
}

TEST(Progression, FiveFinishesMakeALowValuePlayerForTheLimitedReward) {
    Results r(5);
    r.data().isLowerPlayerForLimitReward = 0;
    r.data().passLevelCount = 0;
    // No race is run here: the rank is set by hand and ResultHandle is called directly. Rank 5 is
    // outside the top three, so the level does not move between rounds.
    r.session()->PlayerRank = 5;
    for (int i = 0; i < 5; ++i) {
        // ResultHandle acts once per race, so its latch has to be cleared before each call.
        // Otherwise the five rounds would count as a single finish.
        r.hub()->resultHandled = false;
        r.hub()->ResultHandle();
    }
    EXPECT_EQ(r.data().isLowerPlayerForLimitReward, 1);
    // The fifth finish gives the verdict and starts the count again, so it reads 0 and not 5.
    EXPECT_EQ(r.data().passLevelCount, 0);
    // The default of -1 tells a value that was never saved from a saved 0.
    EXPECT_EQ(platform::PlayerPrefs::GetInt("isLowerPlayerForLimitReward", -1), 1);
}

TEST(Progression, TheLastLevelStillCountsTheWinWithoutALevelUp) {
    Results probe;
    // The last level is read from the level table, so the test still holds when levels are added
    // at its end.
    const int last = probe.data().LevelDataBase.Entities.back().id;
    Results r(last);
    const int wins = r.data().CurrentMapWinCount;
    r.Finish(1);
    r.tw.Advance(3.6f);
    EXPECT_EQ(r.data().CurrentLevel, last);
    EXPECT_EQ(r.data().CurrentMapWinCount, wins + 1);
    // The flag is set although the level stays where it was, so it stands for a counted win and
    // does not prove that the level number changed.
    EXPECT_TRUE(r.hub()->isNextSmallLevel);
    EXPECT_EQ(r.log().LastNamedEvent("lvl_up"), nullptr);
}

// The finished ads go in, and the expected isLowerPlayer flag and userValue property come out. The
// two cases lie on either side of the verdict: 0 ads gives 1 and "Low", 1 ad gives 0 and "High".
struct ValueCase {
    int ads;
    int lower;
    const char* value;
};

class StuckPointValue : public ::testing::TestWithParam<ValueCase> {};

// Level 10 is map 1's stuck-point level and its last: clearing it opens map 2.
TEST_P(StuckPointValue, TheStuckPointLevelJudgesThePlayerAndOpensTheNextMap) {
    Results r(10);
    // The verdict depends on this row's type and on the coefficient checked next. If the table or
    // the config changes, the test stops here and not at a puzzling verdict further down.
    ASSERT_EQ(r.data().GetLevelById(10)->type, EnumLevelType::stuckPoint);
    ASSERT_FLOAT_EQ(r.config().低价值用户判定系数, 0.5f);
    r.data().AccuLookADCompletedTimes = GetParam().ads;
    // Both counters start above zero so that their reset on entering the next map can be seen.
    r.data().rainbowOccured = 2;
    r.data().rainbowOccuredFree = 1;
    r.Finish(1);
    r.tw.Advance(3.6f);
    EXPECT_EQ(r.data().isLowerPlayer, GetParam().lower);
    EXPECT_EQ(platform::PlayerPrefs::GetInt("isLowerPlayer", -1), GetParam().lower);
    const UserPropertyRecord* value = LastUserProperty(r.log(), "userValue");
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(std::get<std::string>(*value->properties.Find("userValue")), GetParam().value);
    EXPECT_EQ(r.data().CurrentLevel, 11);
    EXPECT_TRUE(r.hub()->isNextBigLevel);
    EXPECT_TRUE(r.session()->IsNeedResetAIAvatar);
    EXPECT_EQ(r.data().rainbowOccured, 0);
    EXPECT_EQ(r.data().rainbowOccuredFree, 0);
}

INSTANTIATE_TEST_SUITE_P(Progression, StuckPointValue,
                         ::testing::Values(ValueCase{0, 1, "Low"}, ValueCase{1, 0, "High"}),
                         [](const auto& info) { return "ads_" + std::to_string(info.param.ads); });

// ---------------------------------------------------------------- the level's popup

TEST(LevelPopup, ClearingLevelThreeGivesItsN2OOnceInTheUnlockTipsBoxBeforeTheButtons) {
    Results r(3);
    const int before = r.data().HaveCarports[806];
    r.Finish(1);
    ASSERT_TRUE(r.RunUntil([] { return TipsBoxManager::curTipsBoxType.get() == EnumTipsBoxType::unlockItem; }, 25.0f));
    const std::string box = "Canvas/UIManager/TipsBox(Clone)/box/UIUnlockItemTipsBox(Clone)";
    engine::Transform* page = r.hub()->transform()->Find("TipsBox(Clone)/box/UIUnlockItemTipsBox(Clone)");
    ASSERT_NE(page, nullptr);
    const engine::Localization& terms = r.tw->Get<engine::LocalizationService>().terms();
    EXPECT_EQ(page->Find("PropDesc")->gameObject()->GetComponent<engine::Text>()->text(), terms.Translate("info_N2O"));
    // Guards the comparison above, which would also hold if the page and the lookup both gave back
    // the bare key.
    EXPECT_NE(terms.Translate("info_N2O"), "info_N2O");
    EXPECT_EQ(page->Find("itemName")->gameObject()->GetComponent<engine::Text>()->text(), "N2O");
    // The item is credited while the box is still open. The same count is checked again after the
    // confirm and the extra Back, so neither may add a second one.
    EXPECT_EQ(r.data().HaveCarports[806], before + 1);
    // The buttons wait for the box.
    r.tw.Advance(5.0f);
    EXPECT_FALSE(r.Shown("ResultRewardsUI/ReturnMainBtn"));
    EXPECT_TRUE(r.tw.Click(box + "/ConfirmBtn").delivered);
    r.Back();  // a second close on the same showing does nothing
    ASSERT_TRUE(r.RunUntilButtons(10.0f));
    EXPECT_EQ(r.data().HaveCarports[806], before + 1);
    EXPECT_EQ(TipsBoxManager::curTipsBoxType.get(), EnumTipsBoxType::none);
    EXPECT_TRUE(r.InputFree());
    EXPECT_TRUE(r.Errors().empty());
}

TEST(LevelPopup, ALevelWithASpinOpensTheSpinWheelAndOneWithNeitherOpensNothing) {
    // Level 9 unlocks nothing, has no wheel and does not end its progress run.
    for (int level : {7, 9}) {
        Results r(level);
        // Both rounds get this entry for level 7. Level 9 must still open nothing, which shows
        // that the wheel follows the level just cleared.
        r.data().LevelSpin[7] = SpinEntity{};
        r.Finish(1);
        ASSERT_TRUE(r.RunUntilShown("ResultRewardsUI", 25.0f));
        // A popup gets two frames to open. Without them the check for none on level 9 could pass
        // too early.
        r.Frames(2);
        EXPECT_EQ(PopBoxManager::curPopBoxType.get(), level == 7 ? EnumPopBoxType::lottery : EnumPopBoxType::none);
        EXPECT_EQ(TipsBoxManager::curTipsBoxType.get(), EnumTipsBoxType::none);
        if (level == 7) {
            // Its no-thanks button comes 2 s after the wheel is offered.
            EXPECT_TRUE(r.RunUntil(
                [&] { return r.tw.Click("Canvas/UIManager/PopBox(Clone)/box/UILotteryPopbox(Clone)/nothanksBtn").delivered; },
                5.0f));
        }
        EXPECT_TRUE(r.RunUntilButtons(10.0f)) << level;
    }
}

}  // namespace
}  // namespace zandrove::testing
