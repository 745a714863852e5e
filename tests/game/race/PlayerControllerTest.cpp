// The player's rider in the real main scene: steering from the touch, the clocks it counts in
// frames, the dash overlay after a reset, the coin batches, the test key for the start N2O and the
// fallbacks for missing rows and clips.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/InputState.h"
#include "game/race/CompetitionRecord.h"
#include "game/race/LevelManager.h"
#include "tests/game/race/RaceFixture.h"

namespace zandrove {
namespace {

using engine::Vector3;
using testing::Race;

// The road is 7 wide (x −3.5..3.5); a lane is 1.4.
constexpr float kLane = 1.4f;

// Holds at `from`, slides by `dx` pixels in steps of at most 30, and gives the steering target.
float Swipe(Race& race, float from, float dx) {
    // The frame after the press lets the rider anchor to it before the finger moves. The finger is
    // still down on return, so a caller that wants a new press must release it and run a frame.
    race.Hold(from);
    race.Frames(1);
    const float step = dx > 0 ? 30.0f : -30.0f;
    for (float done = 0; std::fabs(done) < std::fabs(dx);) {
        // The last step is whatever remains: 200 pixels go as six steps of 30 and one of 20. With
        // dx 0 the loop is skipped and only the press counts.
        const float d = std::fabs(dx - done) < 30.0f ? dx - done : step;
        race.Slide(d);
        race.Frames(1);
        done += d;
    }
    return race.player()->tg_x;
}

TEST(PlayerSteering, ASwipeMovesTheTargetByItsTravelInReferencePixels) {
    struct Case {
        float from, dx, moved;
    };
    // 45 units a second at 60 frames: 9 / 1080 × 45 / 60 per pixel.
    for (Case c : {Case{540, 270, 1.6875f}, Case{540, -270, -1.6875f}, Case{270, 540, 3.375f}}) {
        // A new race for each case, so that no travel or anchor carries over from the one before.
        Race race;
        race.StartRace();
        const float x0 = race.player()->transform()->position().x;
        EXPECT_NEAR(Swipe(race, c.from, c.dx) - x0, c.moved, 1e-3f) << c.from << " " << c.dx;
    }
    // A quarter screen is more than a lane; half the screen is about half the road.
    EXPECT_GT(1.6875f, kLane);
}

TEST(PlayerSteering, TheTargetStaysOnTheRoadAndTravelPastTheReferenceWidthDoesNotSteer) {
    Race race;
    race.StartRace();
    // The finger's place is capped at 1080, which is worth 6.75; from the middle that is still far
    // past the edge, so the target stops at 3.5.
    EXPECT_FLOAT_EQ(Swipe(race, 0, 3000), 3.5f);
    race.Release();
    race.Frames(1);
    // A press re-anchors at the rider, so it takes two full-width swipes to reach the far side.
    for (int i = 0; i < 2; ++i) {
        // A full-width swipe is worth 6.75 and the road is 7 wide, so a rider right at 3.5 would
        // get only to -3.25 with one.
        Swipe(race, 1080, -1080);
        race.Release();
        race.Frames(1);
    }
    EXPECT_FLOAT_EQ(race.player()->tg_x, -3.5f);

    // From the right edge on, the finger's travel reads as 1080.
    const float before = Swipe(race, 1080, 0);
    // The press was already at 1080 and the finger goes on to 1680, which still reads as 1080, so
    // the travel is zero.
    race.Slide(600);
    race.Frames(1);
    EXPECT_FLOAT_EQ(race.player()->tg_x, before);
}

TEST(PlayerSteering, ANewPressReanchorsAtTheRidersPlace) {
    Race race;
    race.StartRace();
    Swipe(race, 540, 200);
    race.Release();
    // Half a second for the rider to move towards the target left by the swipe, before its place
    // is noted.
    race.Frames(30);
    const float x = race.player()->transform()->position().x;
    // A press far to the left does not jump the target there.
    race.Hold(100);
    race.Frames(1);
    EXPECT_FLOAT_EQ(race.player()->tg_x, x);
}

TEST(PlayerSteering, TheStraightStartItemRunPullsTheRiderToTheMiddle) {
    Race race;
    race.StartRace();
    // Puts the target 1.875 to the right and leaves the finger down, so the pull to the middle has
    // to win over a held touch.
    Swipe(race, 540, 300);
    race.session()->isInUseToolsStraight = true;
    race.Frames(240);
    EXPECT_NEAR(race.player()->transform()->position().x, 0.0f, 0.05f);
}

TEST(PlayerClocks, AFrozenRiderNeitherMovesNorCountsDown) {
    Race race;
    race.StartRace();
    race.Hold(540);
    race.Frames(10);
    PlayerController* p = race.player();
    p->SetShield(100, false);
    p->MagnetClock = 100;
    // The freeze is in seconds and the two clocks are in frames: 0.5 is 30 frames. The checks at
    // 29 and at 32 leave a little room for rounding in the summed frame times.
    p->frozenTime = 0.5f;
    const float z = p->transform()->position().z;
    race.Frames(29);
    EXPECT_FLOAT_EQ(p->transform()->position().z, z);
    EXPECT_EQ(p->UndeadClock, 100);
    EXPECT_EQ(p->MagnetClock, 100);
    race.Frames(3);
    EXPECT_GT(p->transform()->position().z, z);
    EXPECT_LT(p->UndeadClock, 100);
}

TEST(PlayerClocks, AMagnetOfSSecondsEndsAfterSixtyTimesSFrames) {
    Race race;
    race.StartRace();
    race.session()->EnableMagnet(2);
    EXPECT_TRUE(race.session()->useMagnet);
    // Two seconds are 120 frames: the magnet still holds after 119 and ends on the next.
    race.Frames(119);
    EXPECT_TRUE(race.session()->useMagnet);
    race.Frames(1);
    EXPECT_FALSE(race.session()->useMagnet);
}

TEST(PlayerClocks, TheShieldWarnsThirtyFramesBeforeItEnds) {
    Race race;
    race.StartRace();
    PlayerController* p = race.player();
    p->SetShield(100, true);
    // After 69 frames 31 are left and the barrier looks normal; the 70th leaves 30 and starts the
    // warning. The next 30 bring the clock to 0, which ends the shield and puts the normal look
    // back.
    race.Frames(69);
    EXPECT_TRUE(p->BarrierAni->GetCurrentAnimatorStateInfo(0).IsName("Normal"));
    race.Frames(1);
    EXPECT_TRUE(p->BarrierAni->GetCurrentAnimatorStateInfo(0).IsName("NearClose"));
    EXPECT_TRUE(p->isReviveShield);
    race.Frames(30);
    EXPECT_FALSE(p->isReviveShield);
    EXPECT_TRUE(p->BarrierAni->GetCurrentAnimatorStateInfo(0).IsName("Normal"));
    race.Frames(5);
    EXPECT_LT(p->UndeadClock, 0);  // the clock keeps falling
}

TEST(PlayerClocks, AfterAResetTheFirstTouchShowsTheDashOverlayForAMomentWithNoFuel) {
    Race race;
    race.StartRace();
    PlayerController* p = race.player();
    p->isRevivedReward = true;  // as every reset leaves it
    p->dash_fuel = 0;
    ASSERT_TRUE(p->DashMask);
    race.Hold(540);
    race.Frames(1);
    EXPECT_TRUE(p->DashMask->gameObject()->activeSelf());
    EXPECT_FALSE(p->isRevivedReward);
    EXPECT_EQ(p->dash_type, DashType::NO_DASH);  // no fuel: the dash ends on its first step
    // The overlay outlives the dash: it is still up after 18 frames in all and gone by the 20th,
    // though the dash itself ended on the first.
    race.Frames(17);
    EXPECT_TRUE(p->DashMask->gameObject()->activeSelf());
    race.Frames(2);
    EXPECT_FALSE(p->DashMask->gameObject()->activeSelf());
    EXPECT_FALSE(p->isBurning);
}

TEST(PlayerBatches, ACoinBatchReachesTheHudEightFramesAfterItsLastCoin) {
    Race race;
    race.StartRace();
    PlayerController* p = race.player();
    const int before = race.hub()->pickupCoins;
    for (int i = 0; i < 3; ++i) {
        p->coin_collected += 1;
        // Each coin starts the countdown again. They come two frames apart, so it can't run out
        // between them and the three stay one batch.
        p->coin_cd = PlayerController::kCoinBatchFrames;
        race.Frames(2);
    }
    EXPECT_EQ(race.hub()->pickupCoins, before);
    // With the two frames of the loop's last pass, eight have gone by since the last coin and the
    // HUD is unchanged; the next frame hands over all three.
    race.Frames(6);
    EXPECT_EQ(race.hub()->pickupCoins, before);
    race.Frames(1);
    EXPECT_EQ(race.hub()->pickupCoins, before + 3);
    EXPECT_EQ(race.record().coinGold, 3);
    // The countdown runs on below zero. The total must not change again, or the batch would have
    // been paid twice.
    race.Frames(20);
    EXPECT_LT(p->coin_cd, 0);
    EXPECT_EQ(race.hub()->pickupCoins, before + 3);
}

TEST(PlayerKeys, TheAKeyHeldThirtyFramesGivesTheStartN2OOnce) {
    Race race;
    race.StartRace();
    PlayerController* p = race.player();
    race.tw->Get<engine::InputState>().PressKey(engine::KeyCode::A);
    race.Frames(1);
    EXPECT_FLOAT_EQ(p->dash_fuel, 1500.0f);
    // Emptied so that a second gift during the remaining 29 held frames would show.
    p->dash_fuel = 0;
    race.Frames(29);
    race.tw->Get<engine::InputState>().ReleaseKey(engine::KeyCode::A);
    race.Frames(1);
    EXPECT_FLOAT_EQ(p->dash_fuel, 0.0f);
}

TEST(PlayerFallbacks, AMissingUpgradeRowKeepsTheLastSpeedWithOneWarning) {
    Race race;
    race.StartRace();
    PlayerController* p = race.player();
    const float speed = p->baseSpeed;
    const double acceleration = race.record().acceleration_level;
    race.data().CurrentSpeedLevel = 9999;
    race.data().CurrentVelocityLevel = 9999;
    // Each start looks the rows up again. Two starts on levels without a row must leave the first
    // start's values in place and write one warning for each kind of level, not two.
    race.StartRace();
    race.StartRace();
    EXPECT_FLOAT_EQ(p->baseSpeed, speed);
    EXPECT_DOUBLE_EQ(race.record().acceleration_level, acceleration);
    EXPECT_EQ(race.tw.log().Count("no LevelUp row for the speed level"), 1);
    EXPECT_EQ(race.tw.log().Count("no LevelUp row for the acceleration level"), 1);
}

TEST(PlayerFallbacks, AKillStreakPastTheClipsPlaysNothingAndCountsTheMiss) {
    Race race;
    race.StartRace();
    PlayerController* p = race.player();
    // The count is taken before the streak of 8, so that one must find its clip for the total to
    // rise by exactly one.
    const int missing = race.MissingAssets();
    p->playKillSound(8);
    EXPECT_EQ(race.Sounds("Kill_08"), 1);
    // Three clips are left, so a streak of 4 is the first one past the list.
    p->killSound.resize(3);
    p->playKillSound(4);
    EXPECT_EQ(race.MissingAssets(), missing + 1);
}

TEST(PlayerFallbacks, RoadRecyclingSkipsAnEmptyOrDestroyedPieceList) {
    Race race;
    race.BuildTrack(3);
    race.StartRace();
    LevelManager& lm = race.lm();
    ASSERT_FALSE(lm.roadResList.empty());
    // Destroys the pieces behind the list's back: its entries stay but no longer point at anything
    // living.
    for (auto& piece : lm.roadResList) race.tw->DestroyImmediate(piece.get());
    // Far enough down the road for recycling to look at the pieces behind the rider. The first two
    // frames meet the dead entries and drop them, and the next two run on an empty list.
    race.player()->transform()->SetPosition(Vector3(0, 0, 260));
    race.Frames(2);
    EXPECT_TRUE(lm.roadResList.empty());
    race.Frames(2);
    EXPECT_TRUE(race.Errors().empty());
}

// ---------------------------------------------------------------- the race record

TEST(RaceRecord, TheQuestionsFollowTheKindOfLevelRankAndCompletion) {
    struct Case {
        LevelType type;
        int rank;
        bool completed, top, topThree, levelUp;
    };
    // A reward level lets the player go up even when unfinished at rank 16. A normal level needs
    // both completion and a place in the top three: rank 1 unfinished fails, and so does rank 4
    // finished.
    for (Case c : {Case{LevelType::reward, 16, false, false, false, true},
                   Case{LevelType::normal, 1, false, false, false, false},
                   Case{LevelType::normal, 3, true, false, true, true},
                   Case{LevelType::normal, 1, true, true, true, true},
                   Case{LevelType::normal, 4, true, false, false, false}}) {
        CompetitionRecord r;
        r.levelType = c.type;
        r.playerRank = c.rank;
        r.isCompleted = c.completed;
        EXPECT_EQ(r.IsTop(), c.top) << c.rank;
        EXPECT_EQ(r.IsTopThree(), c.topThree) << c.rank;
        EXPECT_EQ(r.IsCanLevelUp(), c.levelUp) << c.rank;
        EXPECT_EQ(r.IsNormalLevel(), c.type == LevelType::normal);
    }
}

TEST(RaceRecord, AResetStartsTheRaceAfreshButKeepsTheRaceIdStartItemsAndAds) {
    Race race;
    CompetitionRecord& r = race.record();
    r.playid = "1700000000abc";
    r.front_buff = "无限氮气=1$";
    r.video_cnt = 2;
    r.video_name = "复活按钮=1_复活按钮=1_";
    r.rotTimes = 5;
    r.selectUseItem = {1, 2};
    race.data().CurrentLevel = 7;
    race.data().isNoviceGuide = 1;
    // The level number is taken from the game data while the stage depends on the tutorial flag
    // too, so the same level 7 gives stage "0" now and "7" once the flag is cleared.
    r.Reset();
    EXPECT_EQ(r.current_stage, "0");  // a tutorial race, whatever the level
    EXPECT_EQ(r.level, 7);
    EXPECT_EQ(r.rotTimes, 0);
    EXPECT_TRUE(r.selectUseItem.empty());
    EXPECT_EQ(r.playid, "1700000000abc");
    EXPECT_EQ(r.video_cnt, 2);
    race.data().isNoviceGuide = 0;
    r.Reset();
    EXPECT_EQ(r.current_stage, "7");
    // The second half of the clean-up: it empties the race id and the ad count that Reset has just
    // been shown to keep.
    r.resetVideoAndBuff();
    EXPECT_TRUE(r.playid.empty());
    EXPECT_TRUE(r.front_buff.empty());
    EXPECT_TRUE(r.video_name.empty());
    EXPECT_EQ(r.video_cnt, 0);
}

}  // namespace
}  // namespace zandrove
