// The player meets the road on the real main scene: pickups with their hide and magnet, the
// hazards' reactions, the bumps and kills of AI riders, and the sky road.

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "game/race/CameraController.h"
#include "game/race/PunchEffect.h"
#include "game/race/RobotController.h"
#include "game/race/coinAudio.h"
#include "tests/game/race/RaceFixture.h"

namespace zandrove {
namespace {

using engine::Vector3;
using testing::Race;

// Plays the player's contacts on a running race and checks what they leave in the player, the
// competition record, the HUD and the touched object. A typical case starts a race, places a road
// item or builds a rival, and hands its collider to the player's OnTriggerEnter; a few ride into
// the item instead. Time moves only when a case runs frames, and many effects land a fixed number
// of frames after the contact, so the order of contact, frames and checks matters. The last cases
// ride into hazards found on packaged tracks. The helper here searches inactive children too and
// gives null for a null item.
coinAudio* Pickup(roadItem* item) { return item ? item->GetComponentInChildren<coinAudio>(true) : nullptr; }

// ---------------------------------------------------------------- pickups

TEST(Pickups, ACoinRiddenIntoIsBatchedToTheHudEightFramesLaterAndHidesOnTheSixtySecondStep) {
    Race race;
    race.StartRace();
    race.Cruise();
    roadItem* coin = race.PlaceItem(RoadItemType::coin, 6.0f);
    ASSERT_NE(coin, nullptr);
    coinAudio* pickup = Pickup(coin);
    ASSERT_NE(pickup, nullptr);
    PlayerController* p = race.player();
    race.Hold(540);
    // The pick comes from riding, not from a direct OnTriggerEnter, so the coin's collider and
    // trigger are tested as well. The ASSERT ends the case if the coin is never reached, as the
    // frame counts below start from the pick.
    ASSERT_TRUE(race.RunUntil([&] { return pickup->picked; }, 5.0f));
    EXPECT_EQ(p->coin_collected, race.config().coinValue);
    // The batch: the HUD and the record get the coins 8 frames after the pick's frame.
    const int before = race.hub()->pickupCoins;
    // Seven frames must leave the HUD as it was and the eighth must change it, so a batch one
    // frame early or late fails.
    race.Frames(7);
    EXPECT_EQ(race.hub()->pickupCoins, before);
    race.Frames(1);
    EXPECT_EQ(race.hub()->pickupCoins, before + race.config().coinValue);
    EXPECT_EQ(race.record().coinGold, race.config().coinValue);
    // 9 steps so far; the coin's object goes on the 62nd.
    race.Frames(52);
    // The pick's own step and the 7 + 1 frames make the 9; with 52 more this is step 61, the last
    // on which the coin still stands.
    EXPECT_TRUE(coin->gameObject()->activeSelf());
    race.Frames(1);
    EXPECT_FALSE(coin->gameObject()->activeSelf());
    EXPECT_TRUE(race.Errors().empty());
    EXPECT_EQ(race.MissingAssets(), 0);
}

TEST(Pickups, TwoContactsOfOnePickupCountOnceAndAKeyHidesTheObjectAboveItsItem) {
    Race race;
    race.StartRace();
    PlayerController* p = race.player();
    roadItem* coin = race.PlaceItem(RoadItemType::coin, 30.0f);
    auto* box = coin->GetComponent<engine::Collider>();
    // No frame runs between the two contacts, so the coin is still active at the second. Only
    // state set by the first contact can keep it from counting again.
    p->OnTriggerEnter(box);
    p->OnTriggerEnter(box);
    EXPECT_EQ(p->coin_collected, race.config().coinValue);

    roadItem* key = race.PlaceItem(RoadItemType::key, 40.0f);
    // For a key the object that goes away is the parent of its item, so the parent is fetched
    // here, before the contact, and watched below.
    engine::GameObject* pooled = key->transform()->parent()->gameObject();
    const int keys = race.data().keys;
    p->OnTriggerEnter(key->GetComponent<engine::Collider>());
    p->OnTriggerEnter(key->GetComponent<engine::Collider>());
    EXPECT_EQ(race.data().keys, keys + 1);
    EXPECT_EQ(race.hub()->keyAdditions, 1);
    // The contact was made between frames, so all 62 steps are run here. In the ridden case above,
    // the pick's own step was already the first of them.
    race.Frames(62);
    EXPECT_FALSE(pooled->activeSelf());
    // activeSelf tells only an object's own switch, so the key's item still reads true although
    // its hidden parent takes it out of the scene.
    EXPECT_TRUE(key->gameObject()->activeSelf());
}

TEST(Pickups, TheKeyRowHoldsThreeKeysAtMost) {
    Race race;
    race.StartRace();
    race.data().keys = 3;
    roadItem* key = race.PlaceItem(RoadItemType::key, 40.0f);
    race.player()->OnTriggerEnter(key->GetComponent<engine::Collider>());
    // The count goes past the row's limit for a while: 3 + 1 = 4 right after the contact, cut back
    // to 3 during the frames below. Code that reads keys in between sees 4.
    EXPECT_EQ(race.data().keys, 4);
    race.Frames(30);  // the row's first 0.3 s
    EXPECT_EQ(race.data().keys, 3);
    for (int i = 1; i <= 3; ++i) EXPECT_TRUE(race.hub()->pickUpKeys->transform()->Find("key" + std::to_string(i))->gameObject()->activeSelf());
}

TEST(Pickups, AChestSetsTheLuckyBoxAndHidesItsMeshADiamondBatchesAfterThirtyFrames) {
    Race race;
    race.StartRace();
    PlayerController* p = race.player();
    roadItem* chest = race.PlaceItem(RoadItemType::TreasureChest, 30.0f);
    p->OnTriggerEnter(chest->GetComponent<engine::Collider>());
    EXPECT_TRUE(p->luckyBox);
    // The chest vanishes through its renderer and within the contact itself: no frame has run yet.
    EXPECT_FALSE(Pickup(chest)->GetComponent<engine::MeshRenderer>()->enabled());

    roadItem* diamond = race.PlaceItem(RoadItemType::diamond, 40.0f);
    p->OnTriggerEnter(diamond->GetComponent<engine::Collider>());
    EXPECT_EQ(p->diamond_collected, 1);
    // The player's own diamond_collected rises at the contact, but the HUD still shows 0 after 30
    // frames and takes the diamond on the 31st.
    race.Frames(30);
    EXPECT_EQ(race.hub()->diamondCollect, 0);
    race.Frames(1);
    EXPECT_EQ(race.hub()->diamondCollect, 1);
}

TEST(Pickups, ASkyRoadCoinCountsInBothTotals) {
    Race race;
    race.StartRace();
    PlayerController* p = race.player();
    // The mode is switched on by hand, so the case needs neither a ramp nor a sky road object.
    // Both totals are then held to a plain 1, where the track coins above are held to the
    // configured coinValue.
    p->RainbowMode = true;
    roadItem* coin = race.PlaceItem(RoadItemType::coin, 30.0f);
    p->OnTriggerEnter(coin->GetComponent<engine::Collider>());
    EXPECT_EQ(p->coin_collected, 1);
    EXPECT_EQ(race.record().rainbowCoin, 1);
}

TEST(Pickups, TheMagnetPullsACoinFromTheFrameAfterItComesInRange) {
    Race race;
    race.StartRace();
    // With a range of 5 and the coin 4 ahead, the coin is within reach on the first frame the
    // magnet is on. That fixes which frame attracts it and which ones move it.
    race.config().磁铁范围 = 5.0f;
    PlayerController* p = race.player();
    roadItem* coin = race.PlaceItem(RoadItemType::coin, p->transform()->position().z + 4.0f);
    coinAudio* pickup = Pickup(coin);
    const Vector3 start = coin->transform()->position();
    race.session()->EnableMagnet(10);
    race.Frames(1);
    EXPECT_TRUE(pickup->attracted);
    EXPECT_EQ(coin->transform()->position(), start);  // attracted this frame, moves from the next
    race.Frames(1);
    EXPECT_EQ(coin->transform()->position(), start);  // a share of 0 on its first pulled frame
    race.Frames(1);
    // Both distances are measured to the same point, 0.6 above where the player is now. The player
    // riding towards the coin therefore cannot pass for a pull; only a move of the coin itself
    // makes the first distance smaller.
    const Vector3 target = p->transform()->position() + Vector3(0.0f, 0.6f, 0.0f);
    EXPECT_LT(Vector3::Distance(coin->transform()->position(), target), Vector3::Distance(start, target));
}

// ---------------------------------------------------------------- hazards

TEST(Hazards, ASnowmanFreezesTheRiderForTwoSecondsUnlessAnyShieldIsOn) {
    for (bool revive : {false, true}) {
        Race race;
        race.StartRace();
        race.Cruise();
        PlayerController* p = race.player();
        // The second argument marks a revive's shield; the start item's shield passes false. This
        // case covers the revive's, and the next one runs through both kinds.
        if (revive) p->SetShield(300, true);
        roadItem* snow = race.PlaceItem(RoadItemType::snow, 30.0f);
        p->OnTriggerEnter(snow->GetComponent<engine::Collider>());
        EXPECT_EQ(race.record().snowman, revive ? 0 : 1);
        EXPECT_EQ(p->frozenTime, revive ? 0.0f : 2.0f);
        // The expected value is revive itself: without a shield the snowman goes away at the
        // contact, with one it stays standing.
        EXPECT_EQ(snow->gameObject()->activeSelf(), revive);
        if (!revive) {
            EXPECT_TRUE(p->frozenGO->activeSelf());
            EXPECT_EQ(p->motor_speed, 0.0f);
        }
    }
}

TEST(Hazards, AnyShieldKeepsOffSnowDungAndTornadoes) {
    struct Case {
        RoadItemType type;
        // A pointer to the record's counter for this hazard, so that one loop body can check three
        // different fields. It is applied with .* to the record of the race at hand.
        int CompetitionRecord::*count;
    };
    const Case cases[] = {{RoadItemType::snow, &CompetitionRecord::snowman},
                          {RoadItemType::poop, &CompetitionRecord::poop},
                          {RoadItemType::tornado, &CompetitionRecord::sandStorm}};
    for (const Case& c : cases) {
        for (int shield : {0, 1, 2}) {  // none, the start item's, a revive's
            Race race;
            race.StartRace();
            PlayerController* p = race.player();
            // 1 gives SetShield(200, false) and 2 gives SetShield(300, true), while 0 leaves the
            // rider bare. With three hazards that makes nine races, each started afresh so that no
            // shield or count carries over.
            if (shield > 0) p->SetShield(shield == 2 ? 300 : 200, shield == 2);
            roadItem* item = race.PlaceItem(c.type, 30.0f);
            ASSERT_NE(item, nullptr);
            p->OnTriggerEnter(item->GetComponent<engine::Collider>());
            EXPECT_EQ(race.record().*c.count, shield == 0 ? 1 : 0)
                << static_cast<int>(c.type) << " shield " << shield;
        }
    }
}

TEST(Hazards, DungSplashesTheScreenAndATornadoStopsItsEffectAfterTwoSeconds) {
    Race race;
    race.StartRace();
    PlayerController* p = race.player();
    roadItem* poop = race.PlaceItem(RoadItemType::poop, 30.0f);
    p->OnTriggerEnter(poop->GetComponent<engine::Collider>());
    EXPECT_EQ(race.record().poop, 1);
    EXPECT_TRUE(race.hub()->ShitImage->activeSelf());
    EXPECT_FALSE(poop->gameObject()->activeSelf());

    roadItem* tornado = race.PlaceItem(RoadItemType::tornado, 40.0f);
    p->OnTriggerEnter(tornado->GetComponent<engine::Collider>());
    EXPECT_EQ(race.record().sandStorm, 1);
    EXPECT_TRUE(p->tornadoFX->isPlaying());
    // The tornado is taken out of sight by a scale of zero, so code looking for a met tornado
    // cannot go by activeSelf as it can for the dung.
    EXPECT_EQ(tornado->transform()->localScale(), Vector3::zero());
    // The effect runs for 2 seconds; the extra 0.1 puts the check clearly past its end.
    race.tw.Advance(2.1f);
    EXPECT_FALSE(p->tornadoFX->isPlaying());
}

TEST(Hazards, AnN2OBottleStartsAPerfectDashAtOnceEvenInTheAir) {
    Race race;
    race.StartRace();
    PlayerController* p = race.player();
    race.Launch(3.0f, 0.2f);
    // Fuel left in the tank shows that the bottle adds instead of setting: 50 + 1000 = 1050. The
    // HUD's nosValue must follow to the same figure.
    p->dash_fuel = 50.0f;
    roadItem* bottle = race.PlaceItem(RoadItemType::N2O, 30.0f);
    p->OnTriggerEnter(bottle->GetComponent<engine::Collider>());
    EXPECT_EQ(p->dash_type, DashType::PERFECT_DASH);
    EXPECT_EQ(p->dash_fuel, 1050.0f);
    EXPECT_EQ(race.record().n2oPack, 1);
    EXPECT_EQ(race.hub()->nosValue, 1050.0f);
    EXPECT_FALSE(bottle->gameObject()->activeSelf());
}

// ---------------------------------------------------------------- other riders

// An AI rider as the field places one: its body, and a first child carrying two bike colliders.
struct Rival {
    // Stays null when the rival is made without a body, so cases that read it must have asked for
    // one.
    RobotController* body = nullptr;
    // Both boxes sit on the same bike object and are neither moved nor sized here, so the two
    // names stand for two colliders, not for two places on the bike.
    engine::Collider* front = nullptr;
    engine::Collider* back = nullptr;
};

// Builds a rider from bare objects: the root at the given place carries the RobotController, and
// the bike hangs under it. Without a body the bike and its colliders are still there, which gives
// a contact with no rider to be found above it.
Rival MakeRival(Race& race, Vector3 at, bool withBody = true) {
    engine::GameObject* root = race.tw->CreateGameObject("AI");
    root->transform()->SetPosition(at);
    Rival r;
    if (withBody) r.body = root->AddComponent<RobotController>();
    engine::GameObject* bike = race.tw->CreateGameObject("Bike", root->transform());
    // The tag goes on the bike and not on the root, because the colliders handed to OnTriggerEnter
    // belong to this object.
    bike->SetTag("bike_collider");
    // Walks over the addresses of the two fields, so both boxes get the same setup and each ends
    // up in its own field of the Rival.
    for (engine::Collider** c : {&r.front, &r.back}) {
        auto* box = bike->AddComponent<engine::BoxCollider>();
        box->SetIsTrigger(true);
        *c = box;
    }
    return r;
}

TEST(Kills, ARearEndWithoutAShieldOnlySlowsThePlayerAndPushesTheRiderAhead) {
    Race race;
    race.StartRace();
    race.Cruise();
    PlayerController* p = race.player();
    // Straight ahead with no sideways offset is what makes this a rear end. The side contacts
    // below use an x of 0.8 or 0.5 instead.
    Rival r = MakeRival(race, p->transform()->position() + Vector3(0, 0, 1.0f));
    p->OnTriggerEnter(r.front);
    EXPECT_FLOAT_EQ(p->speed_drag, race.config().箱子减速系数);
    EXPECT_EQ(r.body->damageVelocity, Vector3(0, 0, p->motor_speed));
    EXPECT_FALSE(r.body->fallen);
    EXPECT_EQ(race.record().killAmount, 0);
    EXPECT_EQ(race.Sounds("Punch"), 1);
}

TEST(Kills, AShieldedRearEndOnARiderWithTwoCollidersCountsOneKill) {
    Race race;
    race.StartRace();
    race.Cruise();
    PlayerController* p = race.player();
    p->SetShield(200, false);
    Rival r = MakeRival(race, p->transform()->position() + Vector3(0, 0, 1.0f));
    p->OnTriggerEnter(r.front);
    // The second collider belongs to a rider whom the first contact has already brought down, so
    // it must add nothing to the record, the HUD or its text.
    p->OnTriggerEnter(r.back);
    EXPECT_TRUE(r.body->fallen);
    EXPECT_EQ(race.record().killAmount, 1);
    EXPECT_EQ(race.hub()->killCount, 1);
    EXPECT_EQ(race.hub()->KillsText->text(), "x1");
    // The shield makes the push half as strong again as the plain motor_speed of an unshielded
    // rear end.
    EXPECT_EQ(r.body->damageVelocity, Vector3(0, 0, p->motor_speed * 1.5f));
    // The kill coins come 0.75 s later; the record has them at once.
    const int killCoins = static_cast<int>(race.data().GetBasicsByKey("击杀金币")->value);
    EXPECT_EQ(race.record().KillGold, killCoins);
}

TEST(Kills, ASideContactKillsWithoutAShieldAndAFrozenRiderKillsSilently) {
    for (bool frozen : {false, true}) {
        Race race;
        race.StartRace();
        race.Cruise();
        PlayerController* p = race.player();
        // Set directly, without a snowman, so the kill count and the sounds come from the rival
        // alone.
        if (frozen) p->frozenTime = 1.0f;
        Rival r = MakeRival(race, p->transform()->position() + Vector3(0.8f, 0, 0.2f));
        p->OnTriggerEnter(r.front);
        EXPECT_EQ(race.record().killAmount, 1) << frozen;
        EXPECT_TRUE(r.body->fallen) << frozen;
        // The rider is thrown away from the player, within the road.
        EXPECT_FLOAT_EQ(r.body->moveToX, 3.5f) << frozen;
        // A side kill gives a fixed push, 0.2 sideways and 0.3 ahead, whether the player is frozen
        // or not; a rear end takes its push from motor_speed.
        EXPECT_EQ(r.body->damageVelocity, Vector3(0.2f, 0, 0.3f)) << frozen;
        EXPECT_EQ(race.Sounds("Punch"), frozen ? 0 : 1) << frozen;
        // The punch effect under the player, gone the frame after its particles stop.
        PunchEffect* punch = p->GetComponentInChildren<PunchEffect>();
        ASSERT_NE(punch, nullptr);
        // Held through a Ref so that the case can ask later whether the object still exists: the
        // punch has to be hidden after use, not destroyed.
        engine::Ref<engine::GameObject> punchObject(punch->gameObject());
        // The place is local to the player. x repeats the rival's sideways offset of 0.8, while
        // the 0.2 ahead is not carried over: z is 0, and the height is 1.
        EXPECT_EQ(punch->transform()->localPosition(), Vector3(0.8f, 1.0f, 0.0f));
        race.Frames(1);
        ASSERT_TRUE(punch->p);
        ASSERT_TRUE(race.RunUntil([&] { return punch->p->isStopped(); }, 2.0f));
        EXPECT_TRUE(punchObject->activeSelf());
        race.Frames(1);
        ASSERT_TRUE(punchObject) << "kept for the next kill";
        EXPECT_FALSE(punchObject->activeSelf());
    }
}

// The punches wait hidden under the rider: kills make no new one, and a punch shown again is where
// its kill is and plays from the start.
TEST(Kills, ThePunchOfAKillIsShownAgainForALaterKillAtItsPlaceAndPlaysAgain) {
    Race race;
    race.StartRace();
    race.Cruise();
    PlayerController* p = race.player();
    const size_t made = p->punchEffects.Made();
    ASSERT_GT(made, 0u) << "made with the rider";
    // The search leaves out inactive children, so punches waiting hidden are not counted and a
    // size of 1 means exactly one is showing.
    auto shown = [&] { return p->GetComponentsInChildren<PunchEffect>(); };
    Rival left = MakeRival(race, p->transform()->position() + Vector3(-0.8f, 0, 0.2f));
    p->OnTriggerEnter(left.front);
    ASSERT_EQ(shown().size(), 1u);
    engine::Ref<PunchEffect> first(shown()[0]);
    race.Frames(1);
    ASSERT_TRUE(race.RunUntil([&] { return !first->gameObject()->activeSelf(); }, 2.0f));

    // The second rival stands on the other side, so a punch that kept its old place at -0.8 would
    // fail the position check below.
    Rival right = MakeRival(race, p->transform()->position() + Vector3(0.8f, 0, 0.2f));
    p->OnTriggerEnter(right.front);
    ASSERT_EQ(shown().size(), 1u);
    PunchEffect* again = shown()[0];
    EXPECT_EQ(again, first.get()) << "the kept punch";
    EXPECT_EQ(again->transform()->localPosition(), Vector3(0.8f, 1.0f, 0.0f));
    race.Frames(1);
    EXPECT_TRUE(again->p->isPlaying());
    // Made() has not moved since before the first kill, so both kills were served from the punches
    // already there.
    EXPECT_EQ(p->punchEffects.Made(), made);
    EXPECT_EQ(race.record().killAmount, 2);
}

TEST(Kills, ABikeWithoutABodyOrARiderAlreadyDownCountsNothing) {
    Race race;
    race.StartRace();
    race.Cruise();
    PlayerController* p = race.player();
    // At this offset a rival with a body would count as a side kill even without a shield, so the
    // missing body alone has to stop the count.
    Rival bare = MakeRival(race, p->transform()->position() + Vector3(0.5f, 0, 0), false);
    p->OnTriggerEnter(bare.front);
    Rival down = MakeRival(race, p->transform()->position() + Vector3(-0.5f, 0, 0));
    down.body->fallen = true;
    p->OnTriggerEnter(down.front);
    // The shield goes on only for the last contact: a rear end needs one to kill, while the two
    // side contacts before it do not. All three ways to a kill are thus open and must still count
    // nothing.
    p->SetShield(200, false);
    Rival downAhead = MakeRival(race, p->transform()->position() + Vector3(0, 0, 1.0f));
    downAhead.body->fallen = true;
    p->OnTriggerEnter(downAhead.front);
    EXPECT_EQ(race.record().killAmount, 0);
    EXPECT_EQ(race.hub()->killCount, 0);
    EXPECT_TRUE(race.Errors().empty());
}

// ---------------------------------------------------------------- the sky road

TEST(SkyRoad, TheJumpPlacesTheRoadAheadAndTheEndFallsBackToTheTrackCamera) {
    Race race;
    race.StartRace();
    race.Cruise();
    PlayerController* p = race.player();
    engine::GameObject* road = race.tw->CreateGameObject("RainbowRoad");
    road->transform()->SetPosition(Vector3(0.5f, 200.0f, 0.0f));
    p->RainbowRoad = road;
    // A motor_speed apart from baseSpeed shows which of the two sets the distance: the road must
    // go 230 * baseSpeed ahead, where the current speed would give 276 * baseSpeed.
    p->motor_speed = p->baseSpeed * 1.2f;
    // The drag and z are kept from before the jump, because the jump multiplies the one and places
    // the road from the other.
    const float airDrag = p->AirDrag;
    const float z = p->transform()->position().z;
    const int freeBefore = race.data().rainbowOccuredFree;

    p->RainbowJump();
    EXPECT_TRUE(p->RainbowMode);
    EXPECT_FLOAT_EQ(p->y_speed, 1.93f);
    EXPECT_FLOAT_EQ(road->transform()->position().z, z + 230.0f * p->baseSpeed);
    EXPECT_FLOAT_EQ(road->transform()->position().x, 0.5f);
    EXPECT_FLOAT_EQ(p->AirDrag, airDrag * 4.0f);
    EXPECT_EQ(race.session()->UnvisibleFrontDistance, 0.0f);
    EXPECT_TRUE(race.record().isOnRainbowed);
    // A trial ramp, not the track's own: no free rainbow counted.
    EXPECT_EQ(race.data().rainbowOccuredFree, freeBefore);
    // The race camera follows once the scene carries one.
    CameraController* camera = CameraController::instance.get().get();
    // Without a camera in the scene both mode checks are skipped. With one, mode 4 belongs to the
    // sky road and mode 0 must be back after the landing.
    if (camera) { EXPECT_EQ(camera->cam_mode, 4); }

    // Onto the road at its height.
    ASSERT_TRUE(race.RunUntil([&] { return p->is_onground; }, 10.0f));
    EXPECT_FLOAT_EQ(p->transform()->position().y, 200.0f);

    p->RainbowEndFall();
    EXPECT_FALSE(p->RainbowMode);
    EXPECT_TRUE(p->RainbowFall);
    EXPECT_EQ(race.session()->UnvisibleFrontDistance, 100.0f);
    // The height is part of the condition because the rider was just on the ground of the sky road
    // at 200; is_onground alone could end the wait before the fall. Only y = 0 means the track.
    ASSERT_TRUE(race.RunUntil([&] { return p->is_onground && p->transform()->position().y == 0.0f; }, 20.0f));
    EXPECT_FALSE(p->RainbowFall);
    // The drag was multiplied by 4 at the jump; after the landing it must be the configured value
    // again, or later jumps would fall differently.
    EXPECT_FLOAT_EQ(p->AirDrag, race.config().空中减速率);
    EXPECT_EQ(road->transform()->localScale(), Vector3::zero());
    if (camera) { EXPECT_EQ(camera->cam_mode, 0); }
    // The fall's shield protected the landing.
    EXPECT_GT(p->UndeadClock, 0);
}

TEST(SkyRoad, OnlyTheTracksOwnRampCountsAFreeRainbow) {
    for (bool ownRamp : {false, true}) {
        Race race;
        race.StartRace();
        race.Cruise();
        PlayerController* p = race.player();
        engine::GameObject* road = race.tw->CreateGameObject("RainbowRoad");
        p->RainbowRoad = road;
        engine::GameObject* ramp = race.tw->CreateGameObject("Rainbow_16000");
        // The ramp object exists in both passes. What makes it the track's own is being the level
        // manager's RainBowIns, not its name or its presence in the scene.
        if (ownRamp) race.lm().RainBowIns = ramp;
        const int before = race.data().rainbowOccuredFree;
        p->RainbowJump();
        EXPECT_EQ(race.data().rainbowOccuredFree, before + (ownRamp ? 1 : 0)) << ownRamp;
        // A second ramp while on the road changes nothing more.
        p->RainbowJump();
        EXPECT_EQ(race.data().rainbowOccuredFree, before + (ownRamp ? 1 : 0)) << ownRamp;
    }
}

}  // namespace
}  // namespace zandrove

namespace zandrove {
namespace {

// ---------------------------------------------------------------- the packaged tracks

bool IsHazard(RoadItemType type) {
    // A type not listed counts as no hazard, coins and keys among them, so a new hazard has to be
    // added here or the track case below passes over it. N2O belongs here since meeting it leaves
    // a count in the record too.
    switch (type) {
        case RoadItemType::water:
        case RoadItemType::N2O:
        case RoadItemType::cover:
        case RoadItemType::panda:
        case RoadItemType::snow:
        case RoadItemType::poop:
        case RoadItemType::tornado:
        case RoadItemType::train:
            return true;
        default:
            return false;
    }
}

// What any hazard leaves behind once met.
int Reactions(Race& race) {
    // Mixes counters with two live flags, so the sum is only good for comparing before and after.
    // A flag adds its 1 only while it holds: once the rider leaves the water slide that 1 is gone
    // again.
    const CompetitionRecord& r = race.record();
    PlayerController* p = race.player();
    return r.snowman + r.poop + r.sandStorm + r.n2oPack + r.panda + r.sewer + r.collisionDeadTimes +
           (p->IsInWaterSlide ? 1 : 0) + (p->bike_death ? 1 : 0);
}

TEST(PackagedTracks, EachMapFromThreeOnHasHazardsThatReactWhenRiddenInto) {
    for (int map = 3; map <= 8; ++map) {
        Race race;
        // Ten levels go to a map: for map 3 the loop tries 22, 24, 26, 28 and 30 and stops after
        // the first one with a reaction. Keeping stood and met apart tells a map with no hazards
        // from one whose hazards do not react.
        int met = 0, stood = 0;
        // A few levels of the map: hazards are drawn per level.
        for (int level = (map - 1) * 10 + 2; level <= map * 10 && met == 0; level += 2) {
            race.BuildTrack(level);
            std::vector<roadItem*> hazards;
            for (const auto& placed : race.lm().roadItemList500) {
                if (!placed || !placed->gameObject()->activeInHierarchy()) continue;
                for (roadItem* item : placed->gameObject()->GetComponentsInChildren<roadItem>())
                    if (IsHazard(item->type)) hazards.push_back(item);
            }
            stood += static_cast<int>(hazards.size());
            if (hazards.empty()) continue;
            roadItem* target = hazards.front();
            race.StartRace();
            race.Cruise();
            const Vector3 at = target->transform()->position();
            // Sets the rider down in the hazard's own lane, 12 before it, so nothing further back
            // on the track can be met first. ResetStartPosition comes after the move so that it
            // finds the new place.
            race.player()->transform()->SetPosition(Vector3(at.x, 0.0f, at.z - 12.0f));
            race.player()->ResetStartPosition();
            // Read anew for each level and compared as a difference, so whatever an earlier level
            // left in the sum cannot pass for a hit.
            const int before = Reactions(race);
            race.RideInto(target, 6.0f, [&] { return Reactions(race) > before; });
            met += Reactions(race) > before ? 1 : 0;
        }
        EXPECT_GT(stood, 0) << "map " << map;
        EXPECT_GT(met, 0) << "map " << map;
        EXPECT_EQ(race.MissingAssets(), 0) << "map " << map;
    }
}

}  // namespace
}  // namespace zandrove

namespace zandrove {
namespace {

TEST(PackagedTracks, HawaiisWaterSlideHoldsTheRiderInTheWaterUntilItsFarEnd) {
    Race race;
    race.BuildTrack(11);
    roadItem* water = nullptr;
    for (roadItem* item : race.lm().MapBox->GetComponentsInChildren<roadItem>())
        if (item->type == RoadItemType::water && item->gameObject()->activeInHierarchy()) {
            water = item;
            break;
        }
    ASSERT_NE(water, nullptr);
    race.StartRace();
    race.Cruise();
    const Vector3 at = water->transform()->position();
    PlayerController* p = race.player();
    p->transform()->SetPosition(Vector3(at.x, 0.0f, at.z - 12.0f));
    p->ResetStartPosition();
    bool wasInside = false;
    // The condition records and then returns false, so the ride is not cut short when the rider
    // enters the water. The flag keeps its true once set, even if the slide is left during the
    // ride.
    race.RideInto(water, 10.0f, [&] {
        wasInside = wasInside || p->IsInWaterSlide;
        return false;
    });
    // Without this check the next one would also pass for a rider who never entered the water.
    EXPECT_TRUE(wasInside);
    // And out of it again once past its far end.
    EXPECT_TRUE(race.RunUntil([&] { return !p->IsInWaterSlide; }, 5.0f));
    EXPECT_TRUE(race.Errors().empty());
}

}  // namespace
}  // namespace zandrove
