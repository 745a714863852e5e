// Whole rides of the player on built tracks of the real main scene, driven through the touch.

#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "game/race/LevelManager.h"
#include "tests/game/race/RaceFixture.h"

namespace zandrove {
namespace {

using engine::Vector3;
using testing::Race;

TEST(Ride, AFlippingRideOnLevelThreeJumpsLandsDashesRecyclesTheRoadAndFinishes) {
    Race race;
    race.BuildTrack(3);
    race.StartRace();
    LevelManager& lm = race.lm();
    ASSERT_FALSE(lm.roadResList.empty());
    engine::GameObject* firstPiece = lm.roadResList.front().get();
    const float firstPieceZ = firstPiece->transform()->localPosition().z;

    race.policy = Race::FlipPolicy(1, 140.0f);
    ASSERT_TRUE(race.RunUntil([&] { return race.session()->gameState == GameState::end; }, 110.0f));
    PlayerController* p = race.player();
    // The end piece's finish line ends the race as the rider crosses it, short of the track's end.
    EXPECT_GT(p->transform()->position().z, static_cast<float>(LevelManager::getStageTotalLength()) - 100.0f);
    EXPECT_GT(p->motor_speed, 0.0f);  // it rolls on past the line

    const CompetitionRecord& record = race.record();
    EXPECT_GT(record.itemTimes, 0);  // ramps launched it
    EXPECT_GT(record.rotTimes, 0);
    EXPECT_FALSE(race.landings.empty());
    EXPECT_GT(record.dashTimes, 0);
    EXPECT_GT(race.dashEnds, 0);
    EXPECT_GT(firstPiece->transform()->localPosition().z, firstPieceZ);  // moved ahead
    EXPECT_TRUE(race.Errors().empty());
    EXPECT_EQ(race.MissingAssets(), 0) << ::testing::PrintToString(race.MissingNames());
}

TEST(Ride, TheRealBoostBoardBuffsAndTheRealBoxIsPushedAndSlowsTheRider) {
    Race race;
    race.BuildTrack(3);
    race.StartRace();
    race.policy = Race::CruisePolicy();
    race.Frames(30);
    PlayerController* p = race.player();
    const float x = p->transform()->position().x;
    race.PlaceItem(102, x, 6.0f);
    ASSERT_TRUE(race.RunUntil([&] { return p->buff_fuel > 0.0f; }, 2.0f));
    EXPECT_EQ(race.record().buffTimes, 1);

    engine::GameObject* box = race.PlaceItem(201, p->transform()->position().x, 8.0f);
    ASSERT_NE(box, nullptr);
    auto* body = box->GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr) << "a box is pushed only when it has a loose body";
    ASSERT_TRUE(race.RunUntil([&] { return p->speed_drag < 1.0f; }, 2.0f));
    EXPECT_EQ(race.record().boxDeadTimes, 1);
    EXPECT_GT(body->velocity().magnitude(), 50.0f);
}

}  // namespace
}  // namespace zandrove
