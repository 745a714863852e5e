// A whole race started from the menu's start button and ridden by a flipping policy, watched as
// the player sees it: the camera's views from the follow view over the sky road to the finish
// orbit and its photo, the field of view with the speed, and the HUD widgets on the way.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/race/CameraController.h"
#include "game/race/SpeedEnergy.h"
#include "game/race/SpeedMeter.h"
#include "game/race/UIFlipRingController.h"
#include "game/rewards/ScreenCapture.h"
#include "game/settings_tools/DebugConfig.h"
#include "tests/game/race/RaceFixture.h"

namespace zandrove {
namespace {

using testing::Race;

// What the screen showed, frame by frame.
struct RideWatch {
    std::vector<int> views;  // the camera's views in the order they came, each once in a row
    int skyRoadFramesOutOfTheRainbowView = 0, skyRoadFrames = 0;
    float fovAtTop = 0.0f, topSpeed = 0.0f, fovAtLow = 0.0f, lowSpeed = 1e9f;
    int airFrames = 0, airFramesWithTheRing = 0, groundFramesWithTheRing = 0;
    int meterMismatches = 0;
    std::string firstMismatch;
    bool flash = false;
    float lastSpeed = 0.0f;
    int groundFrames = 0;
    // Frames to leave the speedometer alone for after a revive puts the rider back.
    int settling = 0;

    void Frame(Race& race) {
        const CameraController& camera = *CameraController::instance.get();
        if (views.empty() || views.back() != camera.cam_mode) views.push_back(camera.cam_mode);
        const PlayerController& p = *race.player();
        if (race.session()->gameState == GameState::playing) Riding(race, camera, p);
        const ScreenCapture* capture = ScreenCapture::Instance.get().get();
        if (capture && capture->whitemask && capture->whitemask->alpha() > 0.5f) flash = true;
    }

    void Riding(Race& race, const CameraController& camera, const PlayerController& p) {
        if (p.RainbowMode) {
            ++skyRoadFrames;
            skyRoadFramesOutOfTheRainbowView += camera.cam_mode != 4;
        }
        const float fov = camera.GetComponent<engine::Camera>()->fieldOfView();
        const float v = p.GetSpeed();
        if (p.is_onground && !p.RainbowMode && v > topSpeed) topSpeed = v, fovAtTop = fov;
        if (p.is_onground && !p.RainbowMode && v > 0.1f && v < lowSpeed) lowSpeed = v, fovAtLow = fov;
        engine::GameObject* ring = race.hub()->GameUI->transform()->Find("FlipRing")->gameObject();
        const bool flying = !p.is_onground && p.jump_frames > 3;
        airFrames += flying;
        airFramesWithTheRing += flying && ring->activeSelf();
        // It goes in the frame after the wheels touch.
        groundFrames = p.is_onground ? groundFrames + 1 : 0;
        groundFramesWithTheRing += groundFrames > 2 && ring->activeSelf();
        // The speedometer shows the speed the rider had when it drew (it draws before the rider
        // moves in the frame).
        const SpeedMeter* meter = race.hub()->GameUI->GetComponentInChildren<SpeedMeter>(true);
        const std::string shown = meter->text2->text();
        const std::string want = std::to_string(SpeedMeter::Kmh(lastSpeed)) + "KM/H";
        const bool steady = !p.bike_death && lastSpeed > 0.0f && --settling < 0;
        if (meter->gameObject()->activeInHierarchy() && steady && shown != want && meterMismatches++ == 0)
            firstMismatch = shown + " vs " + want;
        lastSpeed = p.bike_death ? 0.0f : v;
    }
};

// From the menu's start button to the end orbit (or ten seconds past the line), reviving after
// a crash as the revive page's button does.
void RideFromTheStartButtonToTheEndOrbit(Race& race, RideWatch& watch) {
    race.Frames(60);
    ASSERT_TRUE(race.tw.Click("Canvas/UIManager/MainUI/StartBtn").delivered);
    race.policy = Race::FlipPolicy(1, 140.0f);
    GameManager& s = *race.session();
    UIManager& hub = *race.hub();
    race.data().IsHasFirstJumpDead = true;
    for (int frame = 0; frame < 60 * 120 && s.gameState != GameState::end; ++frame) {
        if (race.player()->bike_death && hub.ReviveUI && hub.ReviveUI->activeSelf()) {
            hub.OnRevival();
            watch.settling = 3;
        }
        race.Frames(1);
        watch.Frame(race);
    }
    ASSERT_EQ(s.gameState, GameState::end);
    for (int frame = 0; frame < 60 * 10 && CameraController::instance.get()->cam_mode != 3; ++frame) {
        race.Frames(1);
        watch.Frame(race);
    }
}

// The views in `expected` came in that order (others may come between them).
std::vector<int> InOrder(const std::vector<int>& views, const std::vector<int>& expected) {
    std::vector<int> seen;
    for (int view : views)
        if (seen.size() < expected.size() && view == expected[seen.size()]) seen.push_back(view);
    return seen;
}

TEST(RaceCameraRide, AWholeRaceIsFollowedOverTheSkyRoadUpCloseAtTheLineWithItsPhotoThenOrbited) {
    Race race;
    race.data().IsRated = 1;

    race.data().IsShowRainbow = 1;  // the sky road's start item: this track has its ramp
    race.BuildTrack(13);
    ASSERT_TRUE(race.lm().GetRainBowIns());

    RideWatch watch;
    RideFromTheStartButtonToTheEndOrbit(race, watch);
    if (HasFatalFailure()) return;
    GameManager& s = *race.session();
    UIManager& hub = *race.hub();
    const bool podium = s.PlayerRank <= 3;
    for (int frame = 0; frame < 60 * 10 && CameraController::instance.get()->cam_mode != 3; ++frame) {
        race.Frames(1);
        watch.Frame(race);
    }

    // Follow, the rainbow view over the whole sky road, follow again, up close, the end orbit.
    const std::vector<int> expected{0, 4, 0, 1, 3};
    EXPECT_EQ(InOrder(watch.views, expected), expected) << ::testing::PrintToString(watch.views);
    EXPECT_GT(watch.skyRoadFrames, 60);
    EXPECT_EQ(watch.skyRoadFramesOutOfTheRainbowView, 0);
    // A top-three finish was photographed (the white flash), any other was not.
    EXPECT_EQ(watch.flash, podium) << "rank " << s.PlayerRank;
    if (podium) EXPECT_FALSE(ScreenCapture::Instance.get()->screencap.IsEmpty());

    // The field of view opens with the speed.
    EXPECT_GT(watch.topSpeed, watch.lowSpeed * 1.2f);
    EXPECT_GT(watch.fovAtTop, watch.fovAtLow);
    // The HUD as the player saw it: the flip ring in the air only, the speedometer's reading,
    // the race's top speed kept, the kills counted on the screen.
    EXPECT_GT(watch.airFrames, 0);
    EXPECT_EQ(watch.airFramesWithTheRing, watch.airFrames);
    EXPECT_EQ(watch.groundFramesWithTheRing, 0);
    EXPECT_EQ(watch.meterMismatches, 0) << watch.firstMismatch;
    EXPECT_NEAR(race.data().playerSingleGameMaxSpeed, watch.topSpeed, watch.topSpeed * 0.5f);
    EXPECT_EQ(hub.KillsText->text(), "x" + std::to_string(hub.killCount));
    EXPECT_TRUE(race.Errors().empty()) << ::testing::PrintToString(race.Errors());
    EXPECT_EQ(race.MissingAssets(), 0) << ::testing::PrintToString(race.MissingNames());
}

// The GM panel's quick end puts the rider 20 before the line at the start, well ahead of the field.
TEST(RaceCameraRide, APodiumFinishIsPhotographedDuringTheUpCloseOrbitWhichThenHandsOverToTheEndOrbit) {
    Race race;
    race.data().IsRated = 1;
    race.BuildTrack(3);
    DebugConfig::instance.get()->QuickEnd = true;
    RideWatch watch;
    RideFromTheStartButtonToTheEndOrbit(race, watch);
    if (HasFatalFailure()) return;
    EXPECT_EQ(race.session()->PlayerRank, 1);
    EXPECT_EQ(InOrder(watch.views, {1, 3}), (std::vector<int>{1, 3}))
        << ::testing::PrintToString(watch.views);
    EXPECT_TRUE(watch.flash);
    const ScreenCapture& capture = *ScreenCapture::Instance.get();
    EXPECT_FALSE(capture.screencap.IsEmpty());
    EXPECT_TRUE(race.Errors().empty()) << ::testing::PrintToString(race.Errors());
}

}  // namespace
}  // namespace zandrove
