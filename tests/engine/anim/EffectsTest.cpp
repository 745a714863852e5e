/*
 * Particle systems and a trail are run in a bare world at 1/60 s a step, and their state is
 * compared with times worked out from duration, lifetime and delay. `Effect` makes a system ready
 * for use and `Seconds` lets time pass. The tests keep three questions apart: whether a system
 * emits, whether it counts as playing, and whether particles are still alive. These change at
 * different moments, and differently when a system ends by itself than when `Stop` is called.
 */
#include <gtest/gtest.h>

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/ParticleSystemRenderer.h"
#include "engine/anim/TrailRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

constexpr float kEffectFrame = 1.0f / 60.0f;

class Effects : public ::testing::Test {
  protected:
    // An effect built as a template is: made inactive, filled in, then shown.
    ParticleSystem* Effect(const char* name, bool loop, float duration, float lifetime, bool playOnAwake,
                           Transform* parent = nullptr) {
        // The object is inactive while the settings are filled in, so with `playOnAwake` the
        // system starts at the final `SetActive(true)` with its own values and not the defaults.
        GameObject* go = world.CreateGameObject(name, parent);
        go->SetActive(false);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->main().loop = loop;
        ps->main().duration = duration;
        ps->main().startLifetime = lifetime;
        ps->main().playOnAwake = playOnAwake;
        go->SetActive(true);
        return ps;
    }
    void Seconds(float s) {
        int frames = static_cast<int>(s / kEffectFrame + 0.5f);
        for (int i = 0; i < frames; ++i) world.Step(kEffectFrame);
    }

    World world;
};

TEST_F(Effects, ANonLoopingSystemStopsByItselfAfterItsDurationAndLastParticles) {
    ParticleSystem* punch = Effect("PunchEffect", false, 1.0f, 0.5f, false);
    EXPECT_TRUE(punch->isStopped());
    punch->Play();
    EXPECT_TRUE(punch->isPlaying());
    EXPECT_TRUE(punch->isEmitting());
    // Emission ends at 1.0 s, and the last particles live 0.5 s longer, to 1.5 s. The checks fall
    // at 1.1 s, between the two, and at 1.6 s, after both.
    Seconds(1.1f);
    EXPECT_FALSE(punch->isEmitting());
    EXPECT_TRUE(punch->isPlaying());  // its last particles are still out
    EXPECT_TRUE(punch->IsAlive());
    Seconds(0.5f);
    EXPECT_TRUE(punch->isStopped());
    EXPECT_FALSE(punch->isPlaying());
    EXPECT_FALSE(punch->IsAlive());
    EXPECT_EQ(punch->playCount(), 1);
}

TEST_F(Effects, ALoopingSystemPlaysUntilStoppedAndItsParticlesFadeAfterwards) {
    ParticleSystem* fire = Effect("fire", true, 1.0f, 0.5f, false);
    fire->Play();
    Seconds(2.5f);
    EXPECT_TRUE(fire->isPlaying());
    // The time starts over with each 1 s cycle, so 2.5 s reads as 0.5. The tolerance is a little
    // over one frame.
    EXPECT_NEAR(fire->time(), 0.5f, 0.02f);  // within its third cycle
    fire->Stop();
    // A call to `Stop` counts as stopped at once, even with particles left, whereas a system that
    // runs out by itself goes on playing until they are gone.
    EXPECT_TRUE(fire->isStopped());
    EXPECT_FALSE(fire->isEmitting());
    EXPECT_TRUE(fire->IsAlive());
    // Longer than the 0.5 s lifetime, so the last particle has faded.
    Seconds(0.6f);
    EXPECT_FALSE(fire->IsAlive());

    fire->Play();
    // Clearing removes the particles with the stop, so no time has to pass before the system is
    // dead.
    fire->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(fire->IsAlive());
}

TEST_F(Effects, ChildrenFollowPlayAndStopUnlessToldNot) {
    ParticleSystem* parent = Effect("death", false, 1.0f, 1.0f, false);
    ParticleSystem* sparks = Effect("sparks", true, 1.0f, 1.0f, false, parent->transform());
    ParticleSystem* smoke = Effect("smoke", true, 1.0f, 1.0f, false, parent->transform());
    ParticleSystem* hidden = Effect("hidden", true, 1.0f, 1.0f, false, parent->transform());
    // Hidden before the parent plays, so that the parent's call reaches a child that cannot follow
    // it.
    hidden->gameObject()->SetActive(false);

    parent->Play();
    EXPECT_TRUE(sparks->isPlaying());
    EXPECT_TRUE(smoke->isPlaying());
    EXPECT_FALSE(hidden->isPlaying());  // an inactive system cannot play
    parent->Stop();
    EXPECT_TRUE(sparks->isStopped());
    EXPECT_TRUE(smoke->isStopped());
    EXPECT_TRUE(parent->IsAlive());  // the children's particles are still out

    // With `false` the call stays with the parent, and the children remain stopped from before.
    parent->Play(false);
    EXPECT_TRUE(parent->isPlaying());
    EXPECT_TRUE(sparks->isStopped());
}

TEST_F(Effects, PauseHoldsTheSystemAndPlayResumesIt) {
    ParticleSystem* ps = Effect("buff", false, 1.0f, 0.2f, false);
    ps->Play();
    Seconds(0.5f);
    ps->Pause();
    EXPECT_TRUE(ps->isPaused());
    EXPECT_FALSE(ps->isPlaying());
    // Longer than the 0.7 s the system had left, so it would have ended had the pause not held it.
    Seconds(2.0f);
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_NEAR(ps->time(), 0.5f, 0.02f);
    // Going on after a pause is not a new play, so the count stays at 1.
    EXPECT_EQ(ps->playCount(), 1);
}

TEST_F(Effects, PlayOnAwakePlaysOnEveryActivationAndDeactivationClears) {
    ParticleSystem* ps = Effect("FallDown_FX", false, 0.5f, 0.5f, true);
    // `Effect` has already activated the object, which was the first play; the activation below
    // makes the second.
    EXPECT_TRUE(ps->isPlaying());
    ps->gameObject()->SetActive(false);
    EXPECT_TRUE(ps->isStopped());
    EXPECT_FALSE(ps->IsAlive());
    ps->gameObject()->SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->playCount(), 2);
}

TEST_F(Effects, ADelayedStartEmitsOnlyAfterTheDelay) {
    ParticleSystem* ps = Effect("late", false, 1.0f, 0.5f, false);
    ps->main().startDelay = 0.5f;
    ps->Play();
    EXPECT_FALSE(ps->isEmitting());
    // The delay comes on top of the duration: emission runs from 0.5 s to 1.5 s and the last
    // particles go at 2.0 s. The checks are at 0.6 s and 2.1 s.
    Seconds(0.6f);
    EXPECT_TRUE(ps->isEmitting());
    Seconds(1.5f);
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(Effects, StartColourAndTheRendererFlagAreKept) {
    ParticleSystem* bubble = Effect("BarrierFx", true, 1.0f, 1.0f, false);
    bubble->main().startColor = Color(0.2f, 0.8f, 1.0f, 0.5f);
    EXPECT_EQ(bubble->startColor(), Color(0.2f, 0.8f, 1.0f, 0.5f));
    auto* r = bubble->gameObject()->AddComponent<ParticleSystemRenderer>();
    r->SetEnabled(false);
    EXPECT_FALSE(bubble->GetComponent<ParticleSystemRenderer>()->enabled());
}

TEST_F(Effects, ATrailDropsPointsWhileEmittingAndForgetsOldOnes) {
    GameObject* tyre = world.CreateGameObject("tyre");
    auto* trail = tyre->AddComponent<TrailRenderer>();
    trail->SetTime(1.0f);
    // The tyre moves half a unit before each step, and each step adds one point. Points are
    // ordered oldest first, so index 29 is the newest, at 0.5 * 29 = 14.5.
    for (int i = 0; i < 30; ++i) {
        tyre->transform()->SetPosition({0, 0, 0.5f * i});
        world.Step(kEffectFrame);
    }
    EXPECT_EQ(trail->positionCount(), 30);
    EXPECT_FLOAT_EQ(trail->GetPosition(29).z, 14.5f);

    // Turning emission off stops new points only. Those already dropped keep ageing: after these
    // ten steps the oldest is about 0.65 s old, under the 1 s limit.
    trail->SetEmitting(false);
    for (int i = 30; i < 40; ++i) {
        tyre->transform()->SetPosition({0, 0, 0.5f * i});
        world.Step(kEffectFrame);
    }
    EXPECT_EQ(trail->positionCount(), 30);  // no new points, none old enough to go yet
    // The newest point was dropped in step 30 and this ends at step 100, 70 frames or 1.17 s
    // later, so it has expired as well.
    for (int i = 0; i < 60; ++i) world.Step(kEffectFrame);
    EXPECT_EQ(trail->positionCount(), 0);

    trail->SetEmitting(true);
    tyre->transform()->SetPosition({0, 0, 100});
    world.Step(kEffectFrame);
    // The trail starts afresh with a single point at the new place, whatever distance the tyre
    // covered while not emitting.
    EXPECT_EQ(trail->positionCount(), 1);
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);
}

}  // namespace
