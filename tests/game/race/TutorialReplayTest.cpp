// The tutorial replay in the real main scene: the player's own levels are held aside and stored
// while the guide track runs with the field hidden, a second replay keeps them, and a restart's
// load gives them back.

#include <gtest/gtest.h>

#include "game/race/AI.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/game/race/RaceFixture.h"

namespace zandrove {
namespace {

using platform::PlayerPrefs;
using testing::Race;

void SetProgress(GameData& data) {
    data.CurrentLevel = 17;
    data.CurrentSpeedLevel = 6;
    data.CurrentVelocityLevel = 5;
    data.CurrentBikeLevel = 4;
}

void ExpectHeld(const GameManager& session) {
    EXPECT_EQ(session.tempCurrentLevel, 17);
    EXPECT_EQ(session.tempCurrentSpeedLevel, 6);
    EXPECT_EQ(session.tempCurrentVelocityLevel, 5);
    EXPECT_EQ(session.tempCurrentBikeLevel, 4);
    EXPECT_EQ(PlayerPrefs::GetInt("tempCurrentLevel", 0), 17);
    EXPECT_EQ(PlayerPrefs::GetInt("tempCurrentSpeedLevel", 0), 6);
    EXPECT_EQ(PlayerPrefs::GetInt("tempCurrentVelocityLevel", 0), 5);
    EXPECT_EQ(PlayerPrefs::GetInt("tempCurrentBikeLevel", 0), 4);
}

TEST(TutorialReplay, ReplaysTheGuideTrackAtLevelOneWithTheFieldHiddenAndTheProgressHeldAside) {
    Race race;
    race.BuildTrack(17);
    SetProgress(race.data());
    race.session()->RepeatTutorial();

    EXPECT_TRUE(race.session()->isReapeatTutorial);
    EXPECT_EQ(race.data().isNoviceGuide, 1);
    EXPECT_EQ(race.data().CurrentLevel, 1);
    EXPECT_EQ(race.data().CurrentSpeedLevel, 1);
    EXPECT_EQ(race.data().CurrentVelocityLevel, 1);
    EXPECT_EQ(race.data().CurrentBikeLevel, 1);
    EXPECT_EQ(race.session()->PlayerRank, 1);
    for (const engine::Ref<AI>& ai : race.session()->AIList) {
        if (ai) EXPECT_FALSE(ai->gameObject()->activeSelf());
    }
    EXPECT_FALSE(race.hub()->doneStageZero);
    ExpectHeld(*race.session());
    EXPECT_TRUE(race.Errors().empty()) << ::testing::PrintToString(race.Errors());
}

TEST(TutorialReplay, ASecondReplayWhileOneIsPendingKeepsTheLevelsHeldAsideAndARestartGivesThemBack) {
    Race race;
    race.BuildTrack(17);
    SetProgress(race.data());
    race.session()->RepeatTutorial();
    // Training again from the settings or the revive page before the replay was left.
    race.session()->RepeatTutorial();
    ExpectHeld(*race.session());
    EXPECT_EQ(race.data().CurrentLevel, 1);

    // The app closed during the replay: the next launch's player-state load puts the levels back.
    race.data().InitPlayerData();
    const GameData& data = *GameData::Instance();
    EXPECT_EQ(data.CurrentLevel, 17);
    EXPECT_EQ(data.CurrentSpeedLevel, 6);
    EXPECT_EQ(data.CurrentVelocityLevel, 5);
    EXPECT_EQ(data.CurrentBikeLevel, 4);
    for (const char* key : {"tempCurrentLevel", "tempCurrentSpeedLevel", "tempCurrentVelocityLevel",
                            "tempCurrentBikeLevel"})
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
}

}  // namespace
}  // namespace zandrove
