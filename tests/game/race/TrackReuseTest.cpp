// What a track built from the pools of the last one carries over, and what it must not.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "tests/game/race/RaceFixture.h"

namespace zandrove {
namespace {

using testing::Race;

std::vector<engine::Rigidbody*> LooseItems(LevelManager& lm) {
    std::vector<engine::Rigidbody*> out;
    for (const auto& item : lm.roadItemList)
        if (item && item->activeInHierarchy())
            if (auto* body = item->GetComponent<engine::Rigidbody>()) out.push_back(body);
    return out;
}

TEST(TrackReuse, ABoxShovedInAnEarlierRaceStandsStillWhenThePoolGivesItBack) {
    Race race;
    int level = 3;
    while (level < 12 && LooseItems(race.BuildTrack(level)).empty()) ++level;
    ASSERT_LT(level, 12) << "no level with a box";
    // Every box of each track is still sliding when its race ends; the pools hand them out
    // again within a few tracks.
    std::vector<engine::Rigidbody*> shoved;
    int reused = 0;
    for (int track = 0; track < 8 && reused == 0; ++track) {
        for (engine::Rigidbody* body : LooseItems(race.BuildTrack(level))) {
            if (std::find(shoved.begin(), shoved.end(), body) != shoved.end()) {
                ++reused;
                EXPECT_EQ(body->velocity(), engine::Vector3::zero());
                EXPECT_EQ(body->angularVelocity(), engine::Vector3::zero());
            }
            body->SetVelocity({0.0f, 0.0f, 60.0f});
            body->SetAngularVelocity({0.0f, 3.0f, 0.0f});
            shoved.push_back(body);
        }
    }
    EXPECT_GT(reused, 0);
}

// The mark describes the track, so the record reset of the race start (after the build) keeps
// it, and the next track without a sky road clears it.
TEST(TrackReuse, TheSkyRoadMarkOfATrackSurvivesTheRaceStartAndGoesWithTheTrack) {
    Race race;
    race.BuildTrack(3);
    race.lm().CreateRainBowMap(450.0f);  // what a track with a rainbow ramp registers
    ASSERT_TRUE(race.record().isRainbowLevel);
    race.StartRace();
    EXPECT_TRUE(race.record().isRainbowLevel);

    race.BuildTrack(3);
    race.StartRace();
    EXPECT_FALSE(race.record().isRainbowLevel);
}

}  // namespace
}  // namespace zandrove
