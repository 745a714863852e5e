// The rider model on the player's rider of the real main scene: the landing judgement, flips,
// take-off, dashes and their burn rate, and the reactions to ramps and boxes.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "game/race/roadItem.h"
#include "tests/game/race/RaceFixture.h"

namespace zandrove {
namespace {

using engine::Vector3;
using testing::Race;

// A road item with a trigger box, on the layer the side check looks at.
engine::Collider* Item(Race& race, RoadItemType type, Vector3 at, Vector3 size, const char* name = "Item") {
    engine::GameObject* go = race.tw->CreateGameObject(name);
    go->SetLayer(engine::LayerMask::NameToLayer("BoostPlatform"));
    go->transform()->SetPosition(at);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize(size);
    go->AddComponent<roadItem>()->type = type;
    return box;
}

// Lands the rider after `airFrames` steps in the air with `rotation` degrees of flip and `fuel`.
void Land(Race& race, float rotation, float fuel, int airFrames = 13) {
    PlayerController* p = race.player();
    p->jump_frames = airFrames;
    p->stunt_rot_acc = rotation;
    p->dash_fuel = fuel;
    p->LandingJudge();
}

TEST(RiderModel, TheLandingAngleIsTheFlipFoldedToHalfATurn) {
    Race race;
    struct Case {
        float rotation, angle;
    };
    for (Case c : {Case{370, 10}, Case{190, 170}, Case{540, 180}, Case{0, 0}}) {
        race.player()->stunt_rot_acc = c.rotation;
        EXPECT_FLOAT_EQ(race.player()->BikerBase::AngleDiff(), c.angle) << c.rotation;
    }
    // The player's own reading is the rest of the turn, unfolded.
    race.player()->stunt_rot_acc = 370;
    EXPECT_FLOAT_EQ(race.player()->AngleDiff(), 350);
}

TEST(RiderModel, LandingsAreJudgedByStrictThresholds) {
    Race race;
    race.StartRace();
    const float p = race.config().完美落地角度;
    const float n = race.config().普通落地角度;
    struct Case {
        float angle;
        DashType verdict;
        EnumDeathType death;
    };
    for (Case c : {Case{p - 1, DashType::PERFECT_DASH, EnumDeathType::none},
                   Case{p, DashType::DASH, EnumDeathType::none},
                   Case{n - 1, DashType::DASH, EnumDeathType::none},
                   Case{n, DashType::DEATH, EnumDeathType::jump}}) {
        race.player()->DeathType = EnumDeathType::none;
        race.landings.clear();
        Land(race, 360 + c.angle, 200);
        EXPECT_EQ(race.player()->dash_type, c.verdict) << c.angle;
        EXPECT_EQ(race.player()->DeathType, c.death) << c.angle;
        ASSERT_EQ(race.landings.size(), 1u);
        EXPECT_FLOAT_EQ(race.landings[0].LandAngel, c.angle);
        // A crash stops the rider (its fuel goes) and pauses the race for the revive offer.
        EXPECT_FLOAT_EQ(race.landings[0].DashFuel, c.death == EnumDeathType::none ? 200 : 0);
        EXPECT_EQ(race.player()->jump_frames, 0);
        race.session()->gameState = GameState::playing;
    }
    EXPECT_EQ(race.record().dashTimes, 3);
    EXPECT_EQ(race.session()->perfectDrop, 1);
    EXPECT_EQ(race.session()->niceDrop, 2);
    EXPECT_EQ(race.Sounds("Perfect"), 1);
}

TEST(RiderModel, AShortHopIsNotJudgedAndAnEmptyTankEarnsNoEffects) {
    Race race;
    race.StartRace();
    Land(race, 0, 500, 12);
    EXPECT_EQ(race.player()->dash_type, DashType::NO_DASH);
    EXPECT_FALSE(race.PlayerLanded());
    EXPECT_EQ(race.record().rotTimes, 0);
    EXPECT_EQ(race.player()->jump_frames, 0);

    // A perfect landing with 10 fuel: the verdict stands, nothing is shown, sounded or counted.
    Land(race, 0, 10);
    EXPECT_EQ(race.player()->dash_type, DashType::PERFECT_DASH);
    EXPECT_TRUE(race.PlayerLanded());
    EXPECT_EQ(race.record().dashTimes, 0);
    EXPECT_EQ(race.session()->perfectDrop, 0);
    EXPECT_EQ(race.Sounds("Perfect"), 0);
    ASSERT_TRUE(race.player()->dash_FX);
    EXPECT_FALSE(race.player()->dash_FX->activeSelf());
}

TEST(RiderModel, SixHundredSixtyDegreesRewardTwoTurnsAndTwoFlips) {
    Race race;
    race.StartRace();
    race.Launch(5.0f, 0.0f);
    int turns = 0;
    race.player()->rot_speed = 0;
    for (int i = 0; i < 66; ++i) {
        race.player()->Stunt(10.0f);
        turns = race.player()->spins_old;
        if (i == 28) {
            EXPECT_EQ(turns, 0) << "290 degrees";
        }
        if (i == 29) {
            EXPECT_EQ(turns, 1) << "300 degrees";
        }
    }
    EXPECT_EQ(turns, 2);
    EXPECT_FLOAT_EQ(race.hub()->totalGet, 8.0f + 8.0f * 1.1f);
    race.player()->jump_frames = 20;
    race.player()->LandingJudge();
    EXPECT_EQ(race.record().rotTimes, 2);
}

TEST(RiderModel, ATakeOffBelowTheLeastSpeedRaisesBothSpeedsAndAJumpInTheAirKeepsTheStunt) {
    Race race;
    race.StartRace();
    PlayerController* p = race.player();
    p->motor_speed = 0.05f;
    p->z_speed = 0.0f;
    p->Jump();
    EXPECT_FLOAT_EQ(p->motor_speed, 0.2f);
    EXPECT_FLOAT_EQ(p->z_speed, 0.2f);
    EXPECT_FALSE(p->is_onground);
    EXPECT_EQ(p->jump_frames, 0);

    p->stunt_type = BikerBase::kSpin;
    p->stunt_rot_acc = 250;
    p->spins_old = 1;
    p->jump_frames = 7;
    p->motor_speed = p->baseSpeed * 2.0f;  // over the first ratio: the strongest force
    p->Jump();
    EXPECT_EQ(p->stunt_type, BikerBase::kSpin);
    EXPECT_FLOAT_EQ(p->stunt_rot_acc, 250);
    EXPECT_EQ(p->spins_old, 1);
    EXPECT_EQ(p->jump_frames, 7);
    EXPECT_FLOAT_EQ(p->y_speed, 0.95f * p->baseSpeed / 0.6f);
}

TEST(RiderModel, TheTakeOffForceFollowsTheSpeedRatio) {
    Race race;
    race.StartRace();
    PlayerController* p = race.player();
    const GameConfig& c = race.config();
    struct Case {
        float ratio, force;
    };
    for (Case k : {Case{c.起跳速度比1 + 0.01f, 0.95f}, Case{c.起跳速度比1, 0.85f}, Case{c.起跳速度比3 + 0.01f, 0.7f},
                   Case{c.起跳速度比4 + 0.01f, 0.58f}, Case{c.起跳速度比5 + 0.01f, 0.43f},
                   Case{c.起跳速度比5, 0.37f}}) {
        p->motor_speed = p->baseSpeed * k.ratio;
        EXPECT_FLOAT_EQ(p->jumpForce(), k.force) << k.ratio;
    }
}

TEST(RiderModel, ADashEndsAfterTenFramesInTheAirAndKeepsItsFuel) {
    Race race;
    race.StartRace();
    PlayerController* p = race.player();
    race.Cruise();
    p->dash_type = DashType::PERFECT_DASH;
    p->dash_fuel = 400;
    race.Launch(30.0f, 0.5f);
    race.Frames(10);
    EXPECT_EQ(p->dash_type, DashType::PERFECT_DASH);
    race.Frames(1);
    EXPECT_EQ(p->dash_type, DashType::NO_DASH);
    EXPECT_FLOAT_EQ(p->dash_fuel, 400);  // nothing held: no flip charged and nothing burnt
}

// A landing with no fuel (a first ramp without a flip) gets the rate of the start N2O, so the
// fuel an N2O pack adds later burns down and the dash ends.
TEST(RiderModel, AnN2OGrantAfterAnEmptyLandingBurnsDownAndEnds) {
    Race race;
    race.StartRace();
    race.Cruise();
    race.NoSuitBonuses();
    PlayerController* p = race.player();
    Land(race, 0, 0);
    EXPECT_FLOAT_EQ(p->fuel_consume, 5.0f);
    Land(race, 0, -0.5f);
    EXPECT_FLOAT_EQ(p->fuel_consume, 5.0f);

    // The N2O pack: +1000 and a perfect dash, the rate left as it is.
    p->dash_fuel += 1000;
    p->dash_type = DashType::PERFECT_DASH;
    race.Frames(199);
    EXPECT_GT(p->dash_fuel, 0.0f);
    EXPECT_EQ(race.dashEnds, 0);
    race.Frames(2);
    EXPECT_LE(p->dash_fuel, 0.0f);
    EXPECT_EQ(p->dash_type, DashType::NO_DASH);
    EXPECT_EQ(race.dashEnds, 1);
}

TEST(RiderModel, TheBurnRateLastsLongerForMoreFuel) {
    Race race;
    race.StartRace();
    struct Case {
        float fuel, frames;
    };
    for (Case c : {Case{100, 19}, Case{500, 75}, Case{1000, 100}, Case{3000, 100}}) {
        Land(race, 0, c.fuel);
        EXPECT_NEAR(c.fuel / race.player()->fuel_consume, c.frames, 1e-3f) << c.fuel;
    }
}

TEST(RiderModel, RampsLaunchOnlyAClearLanding) {
    Race race;
    race.StartRace();
    PlayerController* p = race.player();
    race.Cruise();
    engine::Collider* ramp = Item(race, RoadItemType::obstacle, Vector3(0, 0, 20), Vector3(1.4f, 0.5f, 2.0f));

    p->OnTriggerEnter(ramp);
    EXPECT_FALSE(p->is_onground);
    EXPECT_GT(p->y_speed, 0.0f);
    EXPECT_EQ(race.record().itemTimes, 1);

    // Rising: no second launch.
    const float rising = p->y_speed;
    p->OnTriggerEnter(ramp);
    EXPECT_EQ(p->y_speed, rising);
    EXPECT_EQ(race.record().itemTimes, 1);

    // From the side: the side ray strikes the ramp's flank and the rider is held off it (another
    // ramp: one object reacts once per physics step).
    ramp = Item(race, RoadItemType::obstacle, Vector3(0, 0, 20), Vector3(1.4f, 0.5f, 2.0f));
    p->is_onground = true;
    p->y_speed = 0.0f;
    p->transform()->SetPosition(Vector3(-0.9f, 0.0f, 20.0f));
    p->x_diff = 1.0f;
    p->OnTriggerEnter(ramp);
    EXPECT_TRUE(p->is_onground);
    EXPECT_FLOAT_EQ(p->y_speed, 0.0f);
    EXPECT_FLOAT_EQ(p->transform()->position().x, -0.7f - 0.65f);

    // A revive shield ignores ramps altogether.
    p->transform()->SetPosition(Vector3(0.0f, 0.0f, 20.0f));
    p->SetShield(300, true);
    p->OnTriggerEnter(Item(race, RoadItemType::obstacle, Vector3(0, 0, 20), Vector3(1.4f, 0.5f, 2.0f)));
    EXPECT_TRUE(p->is_onground);
}

TEST(RiderModel, ADeadlyItemNamedStuckKillsAsAStuckPoint) {
    Race race;
    race.StartRace();
    PlayerController* p = race.player();
    p->OnTriggerEnter(Item(race, RoadItemType::explosion, Vector3(0, 0, 5), Vector3(1, 1, 1), "Stuck_Wall"));
    EXPECT_EQ(p->DeathType, EnumDeathType::Stuck);
    // The crash paused the race; riding on as if revived.
    race.session()->gameState = GameState::playing;
    p->OnTriggerEnter(Item(race, RoadItemType::explosion, Vector3(0, 0, 9), Vector3(1, 1, 1), "Barrel"));
    EXPECT_EQ(p->DeathType, EnumDeathType::collide);
    EXPECT_EQ(race.record().collisionDeadTimes, 2);
    race.session()->gameState = GameState::playing;

    // Shielded, the next one is ignored; outside a race nothing reacts.
    p->SetShield(100, false);
    p->OnTriggerEnter(Item(race, RoadItemType::train, Vector3(0, 0, 12), Vector3(1, 1, 1)));
    EXPECT_EQ(race.record().collisionDeadTimes, 2);
    p->UndeadClock = 0;
    race.session()->gameState = GameState::pause;
    p->OnTriggerEnter(Item(race, RoadItemType::train, Vector3(0, 0, 14), Vector3(1, 1, 1)));
    EXPECT_EQ(race.record().collisionDeadTimes, 2);
}

TEST(RiderModel, ABoostBoardBuffsTheSpeedForItsFuel) {
    Race race;
    race.StartRace();
    race.Cruise();
    PlayerController* p = race.player();
    p->OnTriggerEnter(Item(race, RoadItemType::speed, Vector3(0, 0, 5), Vector3(1, 0.2f, 1)));
    EXPECT_FLOAT_EQ(p->buff_fuel, race.config().加速buff燃料);
    EXPECT_FLOAT_EQ(p->buff_rate, race.config().加速buff普通加成);
    EXPECT_EQ(race.record().buffTimes, 1);
    EXPECT_EQ(race.Sounds("Buff"), 1);
    race.Hold(540);
    race.Frames(30);
    EXPECT_GT(p->motor_speed, p->baseSpeed * 1.06f);
    EXPECT_TRUE(p->buff_FX->activeSelf());
}

struct BoxCase {
    bool shielded;
    bool pushed;
};

class BoxContact : public ::testing::TestWithParam<BoxCase> {};

TEST_P(BoxContact, ABoxIsPushedAndSlowsTheRiderUnlessShielded) {
    Race race;
    race.StartRace();
    race.Cruise();
    PlayerController* p = race.player();
    if (GetParam().shielded) p->SetShield(200, false);
    engine::GameObject* box = race.tw->CreateGameObject("Box");
    box->transform()->SetPosition(Vector3(0, 0.5f, 4.0f));
    box->AddComponent<engine::BoxCollider>()->SetSize(Vector3(1, 1, 1));
    auto* body = box->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    box->AddComponent<roadItem>()->type = RoadItemType::box;
    race.Hold(540);
    ASSERT_TRUE(race.RunUntil([&] { return p->transform()->position().z > 6.0f; }, 5.0f));
    // Any rider shoves a loose box out of its way at its own speed; the push of 60 is the model's.
    EXPECT_EQ(body->velocity().z >= 60.0f, GetParam().pushed) << body->velocity().z;
    EXPECT_EQ(p->speed_drag < 1.0f, GetParam().pushed);
}

INSTANTIATE_TEST_SUITE_P(RiderModel, BoxContact, ::testing::Values(BoxCase{false, true}, BoxCase{true, false}));

}  // namespace
}  // namespace zandrove
