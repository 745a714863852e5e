// The race's small effects, each on a hand-made object as the scene or a template carries it.

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/GUI.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Application.h"
#include "testing/TestWorld.h"
#include "engine/ui/Image.h"
#include "game/race/AddSpeedLandShow.h"
#include "game/race/Fps_Count.h"
#include "game/race/LRShakeRotation.h"
#include "game/race/LightEffects.h"
#include "game/race/ScaleBigSmall.h"
#include "game/race/SuspensionEffect.h"
#include "game/race/TouchAudio.h"
#include "game/race/addSpeed_Follow.h"
#include "game/race/audiencesAni.h"
#include "platform/device/SimulatedDevice.h"

namespace zandrove {
namespace {

using engine::Vector3;

TEST(Effects, AFollowerKeepsItsOffsetWithItsTypesRuleOnX) {
    struct Case {
        const char* type;
        float offsetX, riderX, expectedX;
    };
    // "wind" takes the rider's x and drops its own offset, while "other" adds the two, 4 + 1 = 5.
    // "addSpeed" has a rule of its own: its results, 5.2 and -1.8, are not the plain sums 6 and
    // -5.
    for (Case c : {Case{"addSpeed", 2.0f, 4.0f, 5.2f}, Case{"addSpeed", -9.0f, 4.0f, -1.8f},
                   Case{"wind", 1.0f, 4.0f, 4.0f}, Case{"other", 1.0f, 4.0f, 5.0f}}) {
        engine::TestWorld tw;
        engine::GameObject* rider = tw->CreateGameObject("rider");
        engine::GameObject* fx = tw->CreateGameObject(c.type);
        // The effect stays inactive until player and type are filled in, because its first
        // activation records the offset and would otherwise run without them.
        fx->SetActive(false);
        fx->transform()->SetPosition(Vector3(c.offsetX, 1.0f, 3.0f));
        auto* follow = fx->AddComponent<addSpeed_Follow>();
        follow->player = rider->transform();
        follow->type = c.type;
        fx->SetActive(true);
        EXPECT_FALSE(fx->activeSelf()) << c.type << ": it switches itself off on creation";
        // The rider is still at the origin at this point, so the recorded offset equals the
        // effect's own position.
        EXPECT_EQ(follow->offset, Vector3(c.offsetX, 1.0f, 3.0f));
        rider->transform()->SetPosition(Vector3(c.riderX, 0.0f, 50.0f));
        fx->SetActive(true);
        tw.Step();
        EXPECT_FLOAT_EQ(fx->transform()->position().x, c.expectedX) << c.type << " offset " << c.offsetX;
        EXPECT_FLOAT_EQ(fx->transform()->position().z, 53.0f);
    }
}

TEST(Effects, TheShakeSwingsThreeTimesRestsAndEndsUprightWhenDisabledMidSwing) {
    engine::TestWorld tw;
    engine::GameObject* icon = tw->CreateGameObject("icon");
    auto* shake = icon->AddComponent<LRShakeRotation>();
    // Three swings of about 0.1 s each, then the rest.
    ASSERT_TRUE(tw.RunUntil([&] { return shake->IsInvoking("First"); }, 0.5f));
    EXPECT_GE(tw->time().time, 0.3f);
    // The angle is compared through DeltaAngle because a tiny tilt to the other side reads as
    // almost 360 rather than just below 0.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(0.0f, icon->transform()->localEulerAngles().z), 0.0f, 1e-3f);
    float restFrom = tw->time().time;
    ASSERT_TRUE(tw.RunUntil([&] { return !shake->IsInvoking("First"); }, 1.5f));
    // The rest between two rounds lasts one second, and the tolerance is a little more than one
    // frame.
    EXPECT_NEAR(tw->time().time - restFrom, 1.0f, 0.02f);
    // 0.04 s is less than half of a swing, so the icon is visibly tilted when it is disabled.
    // Without this check the upright result below would prove nothing.
    tw.Advance(0.04f);
    ASSERT_GT(engine::Mathf::Abs(engine::Mathf::DeltaAngle(0.0f, icon->transform()->localEulerAngles().z)),
              1.0f);
    shake->SetEnabled(false);
    EXPECT_EQ(icon->transform()->localEulerAngles(), Vector3::zero());
    // This is longer than the one second rest, so a next round still waiting to start would tilt
    // the icon again before the last check.
    tw.Advance(1.5f);
    EXPECT_EQ(icon->transform()->localEulerAngles(), Vector3::zero());
}

TEST(Effects, ThePulseStopsWhereItIsOnDisable) {
    engine::TestWorld tw;
    engine::GameObject* icon = tw->CreateGameObject("icon");
    auto* pulse = icon->AddComponent<ScaleBigSmall>();
    tw.Advance(0.05f);
    float x = icon->transform()->localScale().x;
    EXPECT_GT(x, 1.0f);
    // Disabling leaves the scale as it is and does not set it back to 1, unlike the shake, which
    // returns to upright.
    pulse->SetEnabled(false);
    tw.Advance(0.5f);
    EXPECT_FLOAT_EQ(icon->transform()->localScale().x, x);
}

TEST(Effects, ABoostBoardLightsOnlyForThePlayersRider) {
    engine::TestWorld tw;
    engine::GameObject* board = tw->CreateGameObject("board");
    board->transform()->SetPosition(Vector3(0.0f, 0.0f, 10.0f));
    auto* box = board->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    engine::GameObject* fx = tw->CreateGameObject("AddSpeedShow_FX");
    fx->SetActive(false);
    board->AddComponent<AddSpeedLandShow>()->AddSpeedShow_FX = fx;
    // Moves a rider from z 0 to 20 in steps of 2, so that one step lands right on the board at 10.
    // Only the tag differs between the two calls, and the rider is destroyed afterwards so that it
    // cannot touch the board during the next ride.
    auto rideThrough = [&](const char* tag) {
        engine::GameObject* rider = tw->CreateGameObject(tag);
        rider->SetTag(tag);
        rider->AddComponent<engine::BoxCollider>();
        auto* body = rider->AddComponent<engine::Rigidbody>();
        body->SetIsKinematic(true);
        for (float z = 0.0f; z <= 20.0f; z += 2.0f) {
            rider->transform()->SetPosition(Vector3(0.0f, 0.0f, z));
            tw.Step();
        }
        tw->Destroy(rider);
        tw.Step();
    };
    // The AI rider has to go first: nothing here switches the effect off again, so after the
    // player's ride it could no longer be shown to be dark.
    rideThrough("AI");
    EXPECT_FALSE(fx->activeSelf());
    rideThrough("Player");
    EXPECT_TRUE(fx->activeSelf());
}

TEST(Effects, ACrowdWakesOneAnimatorEveryTenthOfASecondAndStopsTheSameWay) {
    engine::TestWorld tw;
    engine::GameObject* crowd = tw->CreateGameObject("crowd");
    // The crowd is kept inactive until its fans and the component are in place, so the component
    // finds all three when it comes to life.
    crowd->SetActive(false);
    crowd->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
    std::vector<engine::Animator*> people;
    for (int i = 0; i < 3; ++i)
        people.push_back(tw->CreateGameObject("fan", crowd->transform())->AddComponent<engine::Animator>());
    auto* cheer = crowd->AddComponent<audiencesAni>();
    crowd->SetActive(true);
    auto on = [&] {
        int n = 0;
        for (auto* a : people) n += a->enabled() ? 1 : 0;
        return n;
    };
    EXPECT_EQ(on(), 0);
    engine::GameObject* rider = tw->CreateGameObject("rider");
    // The rider starts outside the trigger and takes one step there, so that moving it to the
    // origin counts as entering.
    rider->transform()->SetPosition(Vector3(0.0f, 0.0f, -5.0f));
    rider->AddComponent<engine::BoxCollider>();
    rider->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    tw.Step();
    rider->transform()->SetPosition(Vector3::zero());
    ASSERT_TRUE(tw.RunUntil([&] { return on() == 1; }, 1.0f));
    // Counted from the first fan, the checks fall at 0.05, 0.12 and 0.22 s. With one fan every 0.1
    // s that gives one, two and three awake.
    tw.Advance(0.05f);
    EXPECT_EQ(on(), 1);
    tw.Advance(0.07f);
    EXPECT_EQ(on(), 2);
    tw.Advance(0.1f);
    EXPECT_EQ(on(), 3);
    // A rider waiting in the trigger does not start the wake-up again on every physics step.
    tw.Advance(2.0f);
    // No routine may be left once everyone is awake. A wake-up started again by each contact with
    // the waiting rider would still be counted here.
    EXPECT_EQ(tw->routines().CountFor(static_cast<engine::Behaviour*>(cheer)), 0u);
    rider->transform()->SetPosition(Vector3(0.0f, 0.0f, 30.0f));
    ASSERT_TRUE(tw.RunUntil([&] { return on() == 2; }, 1.0f));
    // The fans stop in the order in which they woke, so the first one is already still while the
    // other two go on.
    EXPECT_FALSE(people[0]->enabled());
    tw.Advance(0.3f);
    EXPECT_EQ(on(), 0);
}

TEST(Effects, APausedBobbingIsNotStartedAgain) {
    engine::TestWorld tw;
    engine::GameObject* tip = tw->CreateGameObject("tips");
    tip->transform()->SetLocalPosition(Vector3(0.0f, 40.0f, 0.0f));
    auto* bob = tip->AddComponent<SuspensionEffect>();
    tw.Step();
    bob->SetSuspensionEffect();
    tw.Advance(0.25f);
    EXPECT_GT(tip->transform()->localPosition().y, 40.0f);
    // The pause puts the tip back at its resting height of 40 instead of stopping it where it is.
    bob->SuspensionPause();
    EXPECT_FLOAT_EQ(tip->transform()->localPosition().y, 40.0f);
    // The pause is lasting: a later start request is ignored. Half a second is enough to see that,
    // as the first start had already lifted the tip after a quarter.
    bob->SetSuspensionEffect();
    tw.Advance(0.5f);
    EXPECT_FLOAT_EQ(tip->transform()->localPosition().y, 40.0f);
}

TEST(Effects, AFlashLightsUpAfterItsDelayAndFadesOut) {
    engine::TestWorld tw;
    engine::GameObject* go = tw->CreateGameObject("flash");
    auto* image = go->AddComponent<engine::Image>();
    go->AddComponent<LightEffects>();
    EXPECT_FLOAT_EQ(image->color().a, 0.0f);
    // The flash is dark up to 0.5 s, close to full at 0.7 s and gone by 2.8 s, so the delay and
    // the rise end within the first 0.7 s and the fade takes about two more.
    tw.Advance(0.5f);
    EXPECT_NEAR(image->color().a, 0.0f, 0.05f);
    tw.Advance(0.2f);
    EXPECT_NEAR(image->color().a, 1.0f, 0.05f);
    tw.Advance(2.1f);
    EXPECT_FLOAT_EQ(image->color().a, 0.0f);
}

TEST(Effects, TheFrameCounterAimsAtSixtyAndShowsItsLabelOnlyInAGmBuild) {
    for (bool gm : {false, true}) {
        engine::TestWorld tw;
        // The flag must be set before the component is added, because the object's active state is
        // already checked right after that.
        platform::SimulatedDevice::Of(tw.world()).mutableProfile().build.gm = gm;
        // Starting from 30 makes sure that the 60 read below was set by the component.
        engine::Application::SetTargetFrameRate(30);
        engine::GameObject* go = tw->CreateGameObject("FPS");
        go->AddComponent<Fps_Count>();
        EXPECT_EQ(engine::Application::targetFrameRate(), 60);
        EXPECT_EQ(go->activeSelf(), gm);
        tw.Advance(1.0f);
        const auto& labels = tw->Get<engine::GuiRecord>().labels();
        if (!gm) {
            // Outside a GM build the object is inactive, so it draws no label at all, but the
            // target frame rate is set in both cases.
            EXPECT_TRUE(labels.empty());
            continue;
        }
        ASSERT_EQ(labels.size(), 1u);
        EXPECT_EQ(labels[0].text, "FPS:60.00");
        EXPECT_EQ(labels[0].fontSize, 40);
        EXPECT_EQ(labels[0].rect, engine::Rect(0, 0, 200, 200));
    }
}

TEST(Effects, EveryPressIsLoggedAsClicked) {
    engine::TestWorld tw;
    tw->CreateGameObject("touch")->AddComponent<TouchAudio>();
    for (int i = 0; i < 2; ++i) {
        // A frame runs after the press and another after the release, so the second round is seen
        // as a new press and not as a pointer still held down.
        engine::Input::state()->PointerDown(engine::Vector2(10, 10));
        tw.Step();
        engine::Input::state()->PointerUp();
        tw.Step();
    }
    EXPECT_EQ(tw.log().Count("Clicked"), 2);
}

}  // namespace
}  // namespace zandrove
