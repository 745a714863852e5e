// The race camera's views and the field of view, on a hand-made rig: a rider and a camera.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/race/CameraController.h"
#include "game/race/FovController.h"
#include "game/race/GameManager.h"
#include "game/race/PlayerController.h"
#include "testing/TestWorld.h"

namespace zandrove {
namespace {

using engine::Vector3;

// The smallest scene in which the camera and the field of view can run. The plain pointers refer
// to objects created in tw, so they must not be used after the rig is gone.
struct Rig {
    engine::TestWorld tw;
    GameManager* manager = nullptr;
    PlayerController* rider = nullptr;
    CameraController* cam = nullptr;
    FovController* fov = nullptr;
    engine::Camera* camera = nullptr;

    Rig() {
        manager = tw->CreateGameObject("GameManager")->AddComponent<GameManager>();
        engine::GameObject* player = tw->CreateGameObject("Player");
        rider = player->AddComponent<PlayerController>();
        // With a base speed of 1, motor_speed is itself the speed factor, so the tests set the
        // factor directly. Both at 1 also give a boost factor of 1.
        rider->baseSpeed = 1.0f;
        rider->motor_speed = 1.0f;
        engine::GameObject* go = tw->CreateGameObject("Main Camera");
        go->SetTag("MainCamera");
        camera = go->AddComponent<engine::Camera>();
        cam = go->AddComponent<CameraController>();
        fov = go->AddComponent<FovController>();
        cam->player = player;
    }
    engine::Transform* camT() { return cam->transform(); }
    engine::Transform* riderT() { return rider->transform(); }
};

TEST(RaceCamera, TheBoostFactorGrowsWithTheSpeedFactorBetweenItsBounds) {
    Rig rig;
    struct Case {
        float speedFactor, boost;
    };
    // The values lie on 0.3 + 0.7 * factor, held between 0.3 and 1.35. A factor of 1.5 just
    // reaches the top, 2.0 would give 1.7 and is cut to 1.35, and -0.2 would give 0.16 and is
    // raised to 0.3.
    for (Case c :
         {Case{-0.2f, 0.3f}, Case{0.0f, 0.3f}, Case{1.0f, 1.0f}, Case{1.5f, 1.35f}, Case{2.0f, 1.35f}}) {
        rig.rider->motor_speed = c.speedFactor;
        EXPECT_NEAR(rig.cam->GetBoostFactor(), c.boost, 1e-5f) << "speed factor " << c.speedFactor;
    }
}

TEST(RaceCamera, TheFollowViewKeepsZExactAndHalvesTheGapOnXAndY) {
    Rig rig;
    // The current offset and the target offset are set equal, so no blending between views mixes
    // into the single frame measured here.
    rig.cam->maincam_pos = rig.cam->tgcam_pos = Vector3(0.5f, 2.65f, -4.13f);
    rig.riderT()->SetPosition(Vector3(2.0f, 1.0f, 100.0f));
    rig.camT()->SetPosition(Vector3(0.0f, 0.0f, 0.0f));
    rig.tw.Step();
    Vector3 c = rig.camT()->position();
    float num3 = rig.cam->num3;
    EXPECT_FLOAT_EQ(num3, 1.5f);  // 1.5 x boost factor 1, at once outside the item bar
    // Z takes the whole distance in one frame: 100 - 4.13 - 1.5 = 94.37. Any lag here would let a
    // fast rider pull away from the camera.
    EXPECT_FLOAT_EQ(c.z, 100.0f - 4.13f - num3);
    // The wanted x is three quarters of rider plus offset, 2.5 * 0.75 = 1.875, and the camera
    // starting at 0 covers half of it, 0.9375. Y has no such factor and goes half of 3.65, to
    // 1.825.
    EXPECT_FLOAT_EQ(c.x, (2.0f + 0.5f) * 0.75f * 0.5f);
    EXPECT_FLOAT_EQ(c.y, (1.0f + 2.65f) * 0.5f);
}

TEST(RaceCamera, AtTimeScaleZeroTheFollowViewFreezesPositionAndPitch) {
    Rig rig;
    rig.riderT()->SetPosition(Vector3(3.0f, 2.0f, 50.0f));
    rig.camT()->SetPosition(Vector3(1.0f, 1.0f, 1.0f));
    rig.camT()->SetEulerAngles(Vector3(20.0f, 0.0f, 0.0f));
    // The rider stands far from the camera's place and the pitch is off as well, so any following
    // that ignores the time scale would show within the five frames.
    engine::Time::setTimeScale(0.0f);
    rig.tw.Step(5);
    EXPECT_EQ(rig.camT()->position(), Vector3(1.0f, 1.0f, 1.0f));
    EXPECT_NEAR(rig.camT()->localEulerAngles().x, 20.0f, 1e-3f);
}

TEST(RaceCamera, AfterUseGameCamFromTheMenuTheOffsetBlendsFourPercentPerFrame) {
    Rig rig;
    rig.cam->UseLobbyCam();
    // The menu offset is in place after a single frame, so the blend below starts from a known
    // point.
    rig.tw.Step();
    EXPECT_EQ(rig.cam->maincam_pos, Vector3(6.0f, 1.9f, -1.0f));
    rig.cam->UseGameCam();
    Vector3 from{6.0f, 1.9f, -1.0f}, to{0.5f, 2.65f, -4.13f};
    Vector3 expected = from;
    for (int frame = 1; frame <= 3; ++frame) {
        rig.tw.Step();
        // Each frame covers 4 percent of the gap still left, not of the first gap, so the steps
        // shrink. On x the values run 6, 5.78, 5.5688.
        expected += (to - expected) * 0.04f;
        EXPECT_NEAR(rig.cam->maincam_pos.x, expected.x, 1e-4f) << frame;
        EXPECT_NEAR(rig.cam->maincam_pos.y, expected.y, 1e-4f) << frame;
        EXPECT_NEAR(rig.cam->maincam_pos.z, expected.z, 1e-4f) << frame;
    }
    // The same result in closed form: after n frames 0.96^n of the gap of 5.5 remains, so after
    // three frames x is about 5.366.
    EXPECT_NEAR(rig.cam->maincam_pos.x, 6.0f - 5.5f * (1.0f - std::pow(0.96f, 3.0f)), 1e-4f);
}

TEST(RaceCamera, AWantedPitchAcrossZeroTurnsTheShortWay) {
    Rig rig;
    // Wanted pitch = (r.y + rot.y) * 0.3 + rot.x - 2 x boost: with rot (352, 0, 0), r.y 0 and
    // boost 1 that is 350; the camera stands at 10.
    rig.cam->maincam_rot = rig.cam->tgcam_rot = Vector3(352.0f, 0.0f, 0.0f);
    rig.camT()->SetEulerAngles(Vector3(10.0f, 0.0f, 0.0f));
    rig.tw.Step();
    float pitch = rig.camT()->localEulerAngles().x;
    // From 10 to 350 the short way is 20 degrees down, and a tenth of it leads to 8. Plain
    // interpolation of the numbers would climb by 34 to 44.
    EXPECT_NEAR(pitch, 10.0f - 20.0f * 0.1f, 1e-3f);
}

TEST(RaceCamera, TheRainbowViewHoldsTheCameraAtTheRidersHeight) {
    Rig rig;
    rig.cam->UseRainbowCam();
    EXPECT_EQ(rig.cam->cam_mode, 4);
    EXPECT_FLOAT_EQ(rig.cam->t, engine::Mathf::PI);
    rig.riderT()->SetPosition(Vector3(0.0f, 30.0f, 10.0f));
    rig.tw.Step();
    // The height is reached in full after one frame, unlike the follow view, which would cover
    // only half of the 30 units.
    EXPECT_FLOAT_EQ(rig.camT()->position().y, 30.0f + rig.cam->maincam_pos.y);
    // The 1.5 is the same setback behind the rider that the follow view has at boost factor 1.
    EXPECT_FLOAT_EQ(rig.camT()->position().z, 10.0f + rig.cam->maincam_pos.z - 1.5f);
    rig.cam->UseGameCam();
    EXPECT_EQ(rig.cam->cam_mode, 0);
}

// Hangs a bone named Bip001 under the rider's model, one unit up. It has to exist before
// UseUpcloseCam is called, since that is when the camera looks for it and fills biker.
engine::Transform* AddBone(Rig& rig) {
    engine::GameObject* model = rig.tw->CreateGameObject("Model", rig.riderT());
    engine::GameObject* bone = rig.tw->CreateGameObject("Bip001", model->transform());
    bone->transform()->SetLocalPosition(Vector3(0.0f, 1.0f, 0.0f));
    return bone->transform();
}

TEST(RaceCamera, TheUpCloseOrbitFromBehindTakesThePhotoAfterThirtyEightFrames) {
    Rig rig;
    AddBone(rig);
    rig.cam->UseUpcloseCam();
    ASSERT_TRUE(rig.cam->biker);
    EXPECT_EQ(rig.cam->cam_stg, 1);
    EXPECT_FLOAT_EQ(rig.cam->t, -engine::Mathf::PI / 2.0f);
    ASSERT_TRUE(rig.tw.RunUntil([&] { return rig.cam->cam_stg == 2; }, 10.0f));
    // The frame that reached the approach point already swung the orbit once.
    int frames = 1;
    // The limit of 100 turns an orbit that never ends into a failed check instead of a hang. As
    // the count starts at 1, 38 means 37 steps of this loop.
    while (rig.cam->cam_stg == 2 && frames < 100) {
        rig.tw.Step();
        ++frames;
    }
    EXPECT_EQ(rig.cam->cam_stg, 3);
    EXPECT_EQ(frames, 38);
    Vector3 at = rig.camT()->position();
    rig.tw.Step(3);
    EXPECT_EQ(rig.camT()->position(), at);  // done: it stays
}

TEST(RaceCamera, WithoutTheRidersBoneTheUpCloseViewDoesNothing) {
    Rig rig;
    rig.camT()->SetPosition(Vector3(4.0f, 4.0f, 4.0f));
    rig.cam->UseUpcloseCam();
    EXPECT_FALSE(rig.cam->biker);
    // Without the bone the view is still selected and stays at stage 1, but ten frames must not
    // move the camera.
    rig.tw.Step(10);
    EXPECT_EQ(rig.camT()->position(), Vector3(4.0f, 4.0f, 4.0f));
    EXPECT_EQ(rig.cam->cam_stg, 1);
}

TEST(RaceCamera, FindDeepChildSearchesBreadthFirst) {
    engine::TestWorld tw;
    engine::GameObject* root = tw->CreateGameObject("root");
    engine::GameObject* a = tw->CreateGameObject("a", root->transform());
    // This "x" lies three levels down in the branch created first, the other only two levels down
    // in the second branch. A depth-first search would meet the deeper one first and fail the
    // check.
    tw->CreateGameObject("x", tw->CreateGameObject("deep", a->transform())->transform());
    engine::GameObject* shallow =
        tw->CreateGameObject("x", tw->CreateGameObject("b", root->transform())->transform());
    EXPECT_EQ(CameraController::FindDeepChild(root->transform(), "x"), shallow->transform());
    EXPECT_EQ(CameraController::FindDeepChild(root->transform(), "none"), nullptr);
}

// ---------------------------------------------------------------- field of view

TEST(FieldOfView, FollowsTheSpeedBetweenItsBounds) {
    Rig rig;
    rig.tw.Step();  // first frame: the camera's 60 is the base view
    struct Case {
        float factor, fov;
    };
    // 0.5 and 2.0 test the limits of 60 and 105, and 1.35 falls halfway between them at 82.5. Each
    // case gets one frame, so the view must follow at once, even from 105 back to 60.
    for (Case c : {Case{1.0f, 60.0f}, Case{1.35f, 82.5f}, Case{2.0f, 105.0f}, Case{0.5f, 60.0f}}) {
        rig.rider->motor_speed = c.factor;
        rig.tw.Step();
        EXPECT_NEAR(rig.camera->fieldOfView(), c.fov, 1e-3f) << c.factor << " x base speed";
    }
}

TEST(FieldOfView, WithTheStartItemsRunningItEasesBackOverOneSecond) {
    Rig rig;
    rig.tw.Step();
    rig.manager->isInUseToolsStraight = true;
    rig.camera->SetFieldOfView(90.0f);
    rig.rider->motor_speed = 1.0f;  // the rule asks for 60
    // While isInUseToolsStraight is set, the view is left alone: it stays at the 90 set by hand
    // and the easing does not begin.
    rig.tw.Step(10);
    EXPECT_FLOAT_EQ(rig.camera->fieldOfView(), 90.0f);
    EXPECT_FLOAT_EQ(rig.fov->lerpRate, 0.0f);
    rig.manager->isInUseToolsStraight = false;
    rig.manager->isInUseTools = true;
    // Thirty frames are half a second, half of the easing time, so the rate is 0.5 and the view is
    // still on its way from 90 to 60.
    rig.tw.Step(30);
    EXPECT_NEAR(rig.fov->lerpRate, 0.5f, 1e-4f);
    EXPECT_GT(rig.camera->fieldOfView(), 60.0f);
    rig.tw.Step(31);  // float frame times sum to just under one second after 60
    EXPECT_FLOAT_EQ(rig.fov->lerpRate, 1.0f);
    EXPECT_FLOAT_EQ(rig.camera->fieldOfView(), 60.0f);
}

TEST(FieldOfView, ABaseSpeedOfZeroKeepsThePreviousView) {
    Rig rig;
    rig.tw.Step();
    // The view is first moved away from its base of 60, so that keeping the previous value can be
    // told apart from falling back to the base.
    rig.rider->motor_speed = 1.35f;
    rig.tw.Step();
    ASSERT_NEAR(rig.camera->fieldOfView(), 82.5f, 1e-3f);
    rig.rider->baseSpeed = 0.0f;
    rig.tw.Step(3);
    EXPECT_NEAR(rig.camera->fieldOfView(), 82.5f, 1e-3f);
    // The camera's distance also depends on speed divided by base speed, so its position is
    // checked for a spoiled number too.
    EXPECT_FALSE(std::isnan(rig.camT()->position().z));
}

}  // namespace
}  // namespace zandrove
