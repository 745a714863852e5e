// The battle-pass bar of the main menu: stored experience turned into levels, the fill animated one
// level a second, and a downloaded need below 1 that no longer loops for ever.

#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/liveops/BattlePassProcess.h"
#include "tests/game/liveops/LiveOpsFixture.h"

namespace zandrove {
namespace {

using testing::LiveOpsScene;

// Feeds experience straight into GameData and reads the outcome back from the bar's texts,
// GameData and PlayerPrefs. initData converts the points into levels at once, while RefreshUI
// starts from what the bar shows and needs time to pass before the levels move. BarScene settles
// the menu and closes the quest popup first, so that each test starts from a quiet bar. NeedAfter
// supplies the points that lead from a given level to the next.
struct BarScene : LiveOpsScene {
    BarScene() {
        Settle();
        CloseQuestPopup();
    }
    BattlePassProcess& bar() { return *BattlePassProcess::Of(hub().battlePassProcess.get()); }
    std::string Progress() { return bar().processText->text(); }
    std::string Level() { return bar().levelText->text(); }
};

TEST(BattlePassBar, StoredExperienceBecomesLevelsAndIsStored) {
    BarScene s;
    s.data().BattlePass_CurrentLevel = 0;
    s.data().BattlePass_CurrentLevelExp = 250;  // 100 for level 1, 110 for level 2, 40 over
    s.bar().initData();
    EXPECT_EQ(s.data().BattlePass_CurrentLevel, 2);
    EXPECT_EQ(s.Progress(), "40/120");
    // The label names the level being worked towards, one above the stored level 2.
    EXPECT_EQ(s.Level(), "3");
    EXPECT_EQ(platform::PlayerPrefs::GetInt("BattlePass_CurrentLevel"), 2);
    EXPECT_EQ(platform::PlayerPrefs::GetInt("BattlePass_CurrentLevelExp"), 40);
}

TEST(BattlePassBar, TheFillClimbsOneLevelASecondFromWhatItShows) {
    BarScene s;
    s.data().BattlePass_CurrentLevel = 2;
    s.data().BattlePass_CurrentLevelExp = 40;
    // Sets the starting picture of level 2 at 40/120; the later RefreshUI animates from there.
    s.bar().initData();
    s.data().BattlePass_CurrentLevelExp = 140;  // a level (120) and 20 more
    s.bar().RefreshUI();
    s.tw.Advance(0.5f);
    // Half a second in, the first level's fill is still running, so the stored level has not moved
    // yet.
    EXPECT_EQ(s.data().BattlePass_CurrentLevel, 2);
    s.tw.Advance(0.6f);
    EXPECT_EQ(s.data().BattlePass_CurrentLevel, 3);
    EXPECT_EQ(s.Level(), "4");
    s.tw.Advance(1.1f);
    EXPECT_EQ(s.Progress(), "20/130");
    // 140 points less the 120 needed for level 3 leave 20, now measured against the next need of
    // 130.
    EXPECT_EQ(s.data().BattlePass_CurrentLevelExp, 20);
}

TEST(BattlePassBar, ANeedBelowOneCountsAsOneSoTheLevelLoopEnds) {
    BarScene s;
    // With a need of 0, taking it off the experience would change nothing and the loop could not
    // end. Counted as 1, five points buy five levels and leave 0.
    for (battlePassEntity& row : s.data().battlePass.Entities) row.levelExp = 0;
    s.data().BattlePass_CurrentLevel = 0;
    s.data().BattlePass_CurrentLevelExp = 5;
    s.bar().initData();
    EXPECT_EQ(s.data().BattlePass_CurrentLevel, 5);
    EXPECT_EQ(s.data().BattlePass_CurrentLevelExp, 0);
}

TEST(BattlePassBar, PastTheTableEveryLevelNeedsThirty) {
    BarScene s;
    // The row count doubles as the last level, so asking what comes after it is the first question
    // the table cannot answer.
    const int last = static_cast<int>(s.data().battlePass.Entities.size());
    EXPECT_EQ(BattlePassProcess::NeedAfter(last), 30);
    EXPECT_EQ(BattlePassProcess::NeedAfter(0), 100);
}

}  // namespace
}  // namespace zandrove
