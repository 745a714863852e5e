// Whole races against the field on packaged levels of several maps: from GameStart to the finish,
// what the AI riders do on the way, the places on every frame, the next race's field, and one seed
// giving the same race frame by frame.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/race/AI.h"
#include "game/race/RobotController.h"
#include "tests/game/race/RaceFixture.h"

namespace zandrove {
namespace {

using testing::Race;

// What the field did during a race, seen frame by frame.
struct FieldWatch {
    std::set<AIOperation> operations;
    std::set<AIFallDownState> plans;
    int flights = 0, deaths = 0, finishers = 0;
    int badRankFrames = 0;
    std::string firstBadRanks;
    // Riders seen moving on after their finish (the coast-out).
    int coasting = 0;
    std::vector<const AI*> flying, dead;
    std::vector<std::pair<const AI*, float>> finished;

    void Frame(const GameManager& s) {
        std::vector<int> ranks{s.PlayerRank};
        for (const engine::Ref<AI>& ref : s.AIList) {
            const AI* ai = ref.get();
            ranks.push_back(ai->Rank);
            if (ai->hasRoadItemOperation) operations.insert(ai->aiRoadItemOperation.Operation);
            if (ai->aiOperation == AIOperation::resistPlayer) operations.insert(ai->aiOperation);
            Edge(ai, ai->aiState == AIState::fly, flying, flights,
                 [&] { plans.insert(ai->aiFallDownState); });
            Edge(ai, ai->aiState == AIState::dead, dead, deaths, [] {});
            const float z = ai->transform()->position().z;
            auto at =
                std::find_if(finished.begin(), finished.end(), [&](const auto& f) { return f.first == ai; });
            if (ai->aiState == AIState::complete && at == finished.end()) {
                finished.emplace_back(ai, z);
                ++finishers;
            } else if (at != finished.end() && at->second >= 0.0f && z > at->second + 1.0f) {
                at->second = -1.0f;
                ++coasting;
            }
        }
        std::sort(ranks.begin(), ranks.end());
        bool permutation = true;
        for (size_t i = 0; i < ranks.size(); ++i)
            permutation = permutation && ranks[i] == static_cast<int>(i) + 1;
        if (!permutation && badRankFrames++ == 0) firstBadRanks = ::testing::PrintToString(ranks);
    }

    template <class F>
    static void Edge(const AI* ai, bool now, std::vector<const AI*>& in, int& count, F onEnter) {
        auto at = std::find(in.begin(), in.end(), ai);
        if (now && at == in.end()) {
            in.push_back(ai);
            ++count;
            onEnter();
        } else if (!now && at != in.end()) {
            in.erase(at);
        }
    }
};

// The track of `level` and the race started a moment later, as from the menu: the riders shown
// for the race have had their first frame.
void StartOn(Race& race, int level) {
    race.BuildTrack(level);
    race.Frames(1);
    race.StartRace();
}

// Rides at full speed, one flip a jump; after a crash the revive page comes and its revive is
// taken. False when the race did not end within two minutes.
bool RideToTheLine(Race& race, FieldWatch& watch) {
    GameManager& s = *race.session();
    race.policy = Race::FlipPolicy(1, 140.0f);
    UIManager& hub = *race.hub();
    race.data().IsHasFirstJumpDead = true;  // no first-death guide before the page
    for (int frame = 0; frame < 60 * 120; ++frame) {
        if (s.gameState == GameState::end) return true;
        if (race.player()->bike_death && hub.ReviveUI && hub.ReviveUI->activeSelf()) hub.OnRevival();
        race.Frames(1);
        if (s.gameState == GameState::playing) watch.Frame(s);
    }
    return false;
}

TEST(WholeRace, OnLevelsOfSixMapsTheFieldRacesToTheLineWithEveryPlaceTakenOnceEachFrame) {
    for (int level : {3, 13, 31, 42, 52, 62, 72}) {
        SCOPED_TRACE("level " + std::to_string(level));
        Race race;
        race.data().IsRated = 1;
        StartOn(race, level);
        ASSERT_EQ(race.session()->AIList.size(), 15u);
        FieldWatch watch;
        ASSERT_TRUE(RideToTheLine(race, watch)) << "z " << race.player()->transform()->position().z;
        EXPECT_EQ(watch.badRankFrames, 0) << watch.firstBadRanks;
        // The riders judged the road: dodges or pickups, random drifts, swerves at the player.
        EXPECT_TRUE(watch.operations.count(AIOperation::randomMove)) << watch.operations.size();
        EXPECT_TRUE(watch.operations.count(AIOperation::eludeBarrier) ||
                    watch.operations.count(AIOperation::getBuff));
        // They flew with a landing planned at take-off.
        EXPECT_GT(watch.flights, 0);
        EXPECT_FALSE(watch.plans.empty());
        // Some crossed the line and rolled on past it.
        EXPECT_GT(watch.finishers, 0);
        EXPECT_GT(watch.coasting, 0);
        EXPECT_TRUE(race.Errors().empty()) << ::testing::PrintToString(race.Errors());
        EXPECT_EQ(race.MissingAssets(), 0) << ::testing::PrintToString(race.MissingNames());
    }
}

TEST(WholeRace, AcrossRacesSomeRidersCrashBlockAndEveryPlannedOutcomeComesUp) {
    // One race shows a handful of flights; several show the whole table of plans and deaths.
    FieldWatch watch;
    Race race;
    race.data().IsRated = 1;
    for (int level : {13, 31, 52, 72, 3}) {
        SCOPED_TRACE("level " + std::to_string(level));
        StartOn(race, level);
        ASSERT_TRUE(RideToTheLine(race, watch));
        race.session()->ResetGame();
    }
    EXPECT_EQ(watch.plans, (std::set<AIFallDownState>{AIFallDownState::perfect, AIFallDownState::normal,
                                                      AIFallDownState::fail}));
    EXPECT_GT(watch.deaths, 0);
    // Riders near the player swerved into its line.
    EXPECT_TRUE(watch.operations.count(AIOperation::resistPlayer));
    EXPECT_TRUE(race.Errors().empty()) << ::testing::PrintToString(race.Errors());
}

TEST(WholeRace, TheNextRaceReplacesTheFieldAtTheStartWithNewNames) {
    Race race;
    race.data().IsRated = 1;
    StartOn(race, 13);
    FieldWatch watch;
    ASSERT_TRUE(RideToTheLine(race, watch));
    GameManager& s = *race.session();
    std::set<std::string> before;
    for (const auto& ai : s.AIList) before.insert(ai->GetAIName());
    s.ResetGame();
    race.Frames(1);
    std::set<std::string> after;
    float last = 0.0f;
    for (const auto& ai : s.AIList) {
        after.insert(ai->GetAIName());
        last = std::max(last, ai->transform()->position().z);
        EXPECT_NE(ai->aiState, AIState::complete) << ai->GetAIName();
    }
    // Back behind the start's first few hundred metres, not where the last race left them.
    EXPECT_LT(last, 400.0f);
    EXPECT_EQ(after.size(), 15u);
    EXPECT_NE(after, before);
    race.StartRace();
    ASSERT_TRUE(RideToTheLine(race, watch));
    EXPECT_EQ(watch.badRankFrames, 0) << watch.firstBadRanks;
}

// The positions of the player and of every rider, frame by frame.
std::vector<float> RecordRace(uint32_t seed, int frames) {
    Race race(seed);
    StartOn(race, 13);
    std::vector<float> trace;
    for (int i = 0; i < frames && race.session()->gameState != GameState::end; ++i) {
        race.Frames(1);
        trace.push_back(race.player()->transform()->position().z);
        for (const auto& ai : race.session()->AIList) {
            const engine::Vector3 p = ai->transform()->position();
            trace.push_back(p.x);
            trace.push_back(p.z);
            trace.push_back(static_cast<float>(ai->Rank));
        }
    }
    return trace;
}

TEST(WholeRace, OneSeedGivesTheSameRaceFrameByFrame) {
    const std::vector<float> first = RecordRace(4242, 900);
    const std::vector<float> second = RecordRace(4242, 900);
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "value " << i;
    EXPECT_NE(RecordRace(4243, 900), first);
}

}  // namespace
}  // namespace zandrove
