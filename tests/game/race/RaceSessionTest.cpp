// The race session in the real main scene: a whole race to the finish and the next one, a crash
// with the revive offer and the revive, the three kinds of finish, the rate rule, the revive
// placement, the death codes and their queue, the player-value counters and the Q key.

#include <gtest/gtest.h>

#include "engine/input/InputState.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/liveops/UserGuide01.h"
#include "game/race/roadItem.h"
#include "game/services/AnalyticsLog.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/game/race/RaceFixture.h"

namespace zandrove {
namespace {

using testing::Race;

int Events(std::string_view name) {
    int n = 0;
    for (const NamedEventRecord* e : AnalyticsLog::Current()->All<NamedEventRecord>()) n += e->eventName == name;
    return n;
}

struct CompleteGames {
    std::vector<std::pair<bool, int>> seen;  // isCompleted, playerRank
    explicit CompleteGames(Race& race) {
        EventManager::Instance.get()->CompleteGame.AddListener(race.session(), [this](CompetitionRecord& r) {
            seen.emplace_back(r.isCompleted, r.playerRank);
        });
    }
};

// ---------------------------------------------------------------- whole races

TEST(RaceSession, ARaceRunsToTheFinishAndTheNextTrackGivesASecondRace) {
    Race race;
    race.BuildTrack(1);
    CompleteGames complete(race);
    const int completed = race.data().GameCompletedTimes;
    race.data().IsRated = 1;  // no rate prompt: straight to the results
    race.StartRace();
    EXPECT_EQ(race.session()->gameState, GameState::playing);
    EXPECT_EQ(race.session()->CurrentPlayTimes, 1);
    ASSERT_TRUE(race.RunToFinish()) << "z " << race.player()->transform()->position().z << " state "
                                    << static_cast<int>(race.session()->gameState) << " death "
                                    << static_cast<int>(race.player()->DeathType) << " dead " << race.player()->bike_death;
    EXPECT_EQ(race.data().GameCompletedTimes, completed + 1);
    ASSERT_EQ(complete.seen.size(), 1u);
    EXPECT_TRUE(complete.seen[0].first);
    EXPECT_EQ(complete.seen[0].second, race.session()->PlayerRank);

    // Between races: the next track, the rider back at the start, the state left at end.
    race.data().CurrentLevel = 2;
    race.session()->ResetGame();
    EXPECT_EQ(race.session()->gameState, GameState::end);
    EXPECT_EQ(race.session()->PlayerRank, 15);
    EXPECT_EQ(race.player()->transform()->position().z, 0.0f);
    EXPECT_EQ(race.lm().fragmentList, std::vector<int>{10002});
    race.StartRace();
    ASSERT_TRUE(race.RunToFinish());
    EXPECT_EQ(race.data().GameCompletedTimes, completed + 2);
    EXPECT_EQ(complete.seen.size(), 2u);
    EXPECT_EQ(race.session()->CurrentPlayTimes, 2);
    EXPECT_TRUE(race.Errors().empty()) << ::testing::PrintToString(race.Errors());
    EXPECT_EQ(race.MissingAssets(), 0) << ::testing::PrintToString(race.MissingNames());
}

}  // namespace
}  // namespace zandrove
