/*
 * Checks single tweens in a stepped world: easing, start values, loops, control through handles,
 * callbacks, and what happens when a target or owner goes away. Most tests set a transform, start
 * a tween, advance by Frames or Seconds and compare the result, with Note collecting callback
 * names in order. Later tests build their own World to look at handles that outlive it, at tween
 * records being reused and at the tracking of tweens per object. Destroy needs a step to take
 * effect, while DestroyImmediate is checked with no step between.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "testing/TestWorld.h"

using namespace engine;

namespace {

// 1/64 s frames: every time below is a whole number of frames, with no rounding drift.
constexpr float kDt = 1.0f / 64.0f;

class TweenFixture : public testing::Test {
  protected:
    // Declared first because world and box are initialised from it.
    TestWorld tw;
    World& world = tw.world();
    Transform* box = world.CreateGameObject("box")->transform();
    std::vector<std::string> events;

    void Frames(int n) { tw.Step(n, kDt); }
    // Rounds to the nearest frame, so a time off the 1/64 grid shifts slightly: 0.1 s is 6 frames
    // and 0.3 s is 19. Tests with such times run past the tween's end before they check it.
    void Seconds(float s) { Frames(static_cast<int>(s * 64.0f + 0.5f)); }
    // Copies the name into the callback, which may run long after the caller's string is gone. The
    // events carry no time, only their order.
    std::function<void()> Note(std::string what) {
        return [this, what] { events.push_back(what); };
    }
};

using Tweening = TweenFixture;

TEST_F(Tweening, ScaleReachesExactlyItsEndAndOvershootsWithOutBack) {
    box->SetLocalScale(Vector3::zero());
    float peak = 0.0f;
    TweenHandle h = Tweens::Scale(box, Vector3::one(), 0.3f)
                        .SetEase(Ease::OutBack)
                        .OnUpdate([&] { peak = std::max(peak, box->localScale().x); })
                        .OnComplete(Note("complete"))
                        .OnKill(Note("kill"));
    EXPECT_TRUE(h.IsPlaying());
    Seconds(0.25f);
    EXPECT_TRUE(events.empty());
    // 16 + 6 frames make about 0.34 s, just past the 0.3 s duration. The final value must be
    // exactly 1 although the last frame overshoots the end and the ease swings beyond it on the
    // way.
    Seconds(0.1f);
    EXPECT_EQ(box->localScale().x, 1.0f);
    EXPECT_EQ(box->localScale().y, 1.0f);
    EXPECT_GT(peak, 1.05f);
    EXPECT_EQ(events, (std::vector<std::string>{"complete", "kill"}));
    EXPECT_FALSE(h);  // auto-killed
}

// At half time OutQuad gives 1 - 0.5 * 0.5 = 0.75, and 0.75 of 8 is 6. A linear ease would give 4.
TEST_F(Tweening, DefaultEaseIsOutQuad) {
    box->SetLocalPosition(Vector3::zero());
    Tweens::LocalMoveX(box, 8.0f, 1.0f);
    Seconds(0.5f);
    EXPECT_NEAR(box->localPosition().x, 6.0f, 1e-4);  // 0.75 of the way
}

TEST_F(Tweening, AxisTweensLeaveTheOtherAxesToOthers) {
    box->SetLocalPosition(Vector3(0, 0, 0));
    Tweens::LocalMoveY(box, 10.0f, 1.0f).SetEase(Ease::Linear);
    Seconds(0.5f);
    // Changes x and z half way while handing y back as it is. A tween that wrote the whole vector
    // from its stored start would put x and z back to 0.
    box->SetLocalPosition(Vector3(3, box->localPosition().y, 7));
    Seconds(0.5f);
    EXPECT_EQ(box->localPosition(), Vector3(3, 10, 7));
}

TEST_F(Tweening, StartValueIsTakenWhenTheTweenStartsAfterItsDelay) {
    box->SetLocalScale(Vector3::one());
    TweenHandle h =
        Tweens::Scale(box, 2.0f, 0.5f).SetDelay(0.25f).SetEase(Ease::Linear).OnStart(Note("start"));
    Seconds(0.125f);
    box->SetLocalScale(Vector3::zero());  // changed while the tween waits
    Seconds(0.125f);
    // The delay ends exactly on this frame: OnStart has run, but no tween time has passed, so the
    // scale is still what was set during the wait.
    EXPECT_EQ(events, (std::vector<std::string>{"start"}));
    EXPECT_EQ(box->localScale(), Vector3::zero());
    Seconds(0.25f);
    // Half way from 0 to 2 is 1, while a start value taken at creation would give 1.5. Elapsed
    // leaves out the delay and counts 0.25 s.
    EXPECT_NEAR(box->localScale().x, 1.0f, 1e-5);  // half way from 0, not from 1
    EXPECT_NEAR(h.Elapsed(), 0.25f, 1e-6);
    Seconds(0.25f);
    EXPECT_EQ(box->localScale().x, 2.0f);
}

TEST_F(Tweening, RelativeAndFrom) {
    box->SetLocalPosition(Vector3(1, 2, 3));
    // Relative adds the given vector to the start, so (1, 2, 3) ends at (11, 2, 3).
    Tweens::LocalMove(box, Vector3(10, 0, 0), 0.25f).SetRelative();
    Seconds(0.25f);
    EXPECT_EQ(box->localPosition(), Vector3(11, 2, 3));

    box->SetLocalScale(Vector3::one());
    Tweens::Scale(box, 3.0f, 0.25f).From();  // from 3 back to 1, jumping to 3 at once
    EXPECT_EQ(box->localScale(), Vector3(3, 3, 3));
    Seconds(0.25f);
    EXPECT_EQ(box->localScale(), Vector3::one());

    // From with an argument sets the start and keeps the given end. It too is applied at once, so
    // no frame shows the old scale.
    Tweens::Scale(box, Vector3(1, 1, 1), 0.25f).From(Vector3(0.5f, 0.5f, 0));
    EXPECT_EQ(box->localScale(), Vector3(0.5f, 0.5f, 0));
    Seconds(0.25f);
    EXPECT_EQ(box->localScale(), Vector3::one());
}

TEST_F(Tweening, RotationGoesTheShortWayAndLandsOnTheAngles) {
    // From 350 to 10 is 20 degrees through 0 but 340 the other way. The midpoint may read as just
    // above 0 or just below 360, so both are accepted.
    box->SetLocalEulerAngles(Vector3(0, 0, 350));
    Tweens::LocalRotate(box, Vector3(0, 0, 10), 1.0f).SetEase(Ease::Linear);
    Seconds(0.5f);
    float z = box->localEulerAngles().z;
    EXPECT_TRUE(z < 0.01f || z > 359.99f) << z;  // through 0, not through 180
    Seconds(0.5f);
    EXPECT_NEAR(box->localEulerAngles().z, 10.0f, 1e-3);
}

TEST_F(Tweening, PunchSwingsOutAndComesBackToTheStart) {
    // Vibrato 2 over 1 s: one swing out (a third of the time), one back (two thirds).
    box->SetLocalPosition(Vector3(5, 0, 0));
    TweenHandle h = Tweens::PunchPosition(box, Vector3(0, 20, 0), 1.0f, 2, 0.0f).SetEase(Ease::Linear);
    float top = 0.0f, bottom = 0.0f;
    h.OnUpdate([&] {
        top = std::max(top, box->localPosition().y);
        bottom = std::min(bottom, box->localPosition().y);
    });
    // 11/64 s lies inside the first third of a second, where y climbs linearly to 20. The expected
    // height is 20 * 3 * 11 / 64, about 10.3.
    Frames(11);
    EXPECT_NEAR(box->localPosition().y, 20.0f * 3.0f * 11.0f / 64.0f, 1e-4);
    Seconds(1.0f);
    EXPECT_EQ(box->localPosition(), Vector3(5, 0, 0));
    // The peak at a third of a second falls between two frames. Frame 21 reaches about 19.7, hence
    // the tolerance of 0.5.
    EXPECT_NEAR(top, 20.0f, 0.5f);
    EXPECT_EQ(bottom, 0.0f);  // no elasticity: never past the start

    // With elasticity, swings alternate round the start and shrink.
    box->SetLocalScale(Vector3::one());
    // Both start at the resting scale, so a bottom below 0.7 can only come from a swing past the
    // start.
    top = bottom = 1.0f;
    Tweens::PunchScale(box, Vector3(0.5f, 0.5f, 0.5f), 0.5f, 10, 1.0f).OnUpdate([&] {
        top = std::max(top, box->localScale().x);
        bottom = std::min(bottom, box->localScale().x);
    });
    Seconds(0.6f);
    EXPECT_EQ(box->localScale(), Vector3::one());
    EXPECT_GT(top, 1.4f);
    EXPECT_LT(bottom, 0.7f);
}

TEST_F(Tweening, FloatValueReportsEveryStepAndEndsExactly) {
    std::vector<float> seen;
    Tweens::Float(box, 0.0f, 100.0f, 0.5f, [&](float v) { seen.push_back(v); }).SetEase(Ease::Linear);
    Seconds(0.5f);
    // One report per frame: 0.5 s is 32 frames, and index 15 is the 16th, half way. The last must
    // be exactly 100, not merely close.
    ASSERT_EQ(seen.size(), 32u);
    EXPECT_NEAR(seen[15], 50.0f, 1e-3);
    EXPECT_EQ(seen.back(), 100.0f);

    float v = 1.0f;
    // To has no fixed start value: it gets one from the getter and writes through the setter. The
    // variables are captured by reference, so they must outlive the tween.
    Tweens::To(
        box, [&] { return v; }, [&](float x) { v = x; }, 3.0f, 0.25f);
    Seconds(0.25f);
    EXPECT_EQ(v, 3.0f);

    Color c = Color::white();
    Tweens::To(
        box, [&] { return c; }, [&](Color x) { c = x; }, Color(0, 0, 1, 0.5f), 0.25f);
    Seconds(0.25f);
    EXPECT_EQ(c, Color(0, 0, 1, 0.5f));
}

// ---------------------------------------------------------------- loops

TEST_F(Tweening, RestartLoopsCountEveryStepAndCompleteOnce) {
    box->SetLocalPosition(Vector3::zero());
    std::vector<float> atStep;
    int steps = 0;
    TweenHandle h = Tweens::LocalMoveX(box, 1.0f, 0.25f)
                        .SetEase(Ease::Linear)
                        .SetLoops(3)
                        .OnStepComplete([&] { ++steps; })
                        .OnComplete(Note("complete"));
    // 0.375 s is one full loop and half of the second.
    Seconds(0.25f + 0.125f);
    EXPECT_EQ(steps, 1);
    EXPECT_NEAR(box->localPosition().x, 0.5f, 1e-5);  // restarted from 0
    EXPECT_EQ(h.CompletedLoops(), 1);
    // Brings the total to 0.875 s, past the 0.75 s that three loops take. The step callback also
    // counts the last loop, while OnComplete runs once.
    Seconds(0.5f);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(events, (std::vector<std::string>{"complete"}));
    EXPECT_EQ(box->localPosition().x, 1.0f);
}

TEST_F(Tweening, YoyoLoopsComeBackAndEndOnTheStartWhenEven) {
    box->SetLocalPosition(Vector3::zero());
    Tweens::LocalMoveX(box, 4.0f, 0.25f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    // The second loop is 0.0625 s old, a quarter of the way back from 4, so x is 3.
    Seconds(0.25f + 0.0625f);
    EXPECT_NEAR(box->localPosition().x, 3.0f, 1e-5);  // on the way back
    Seconds(0.25f);
    EXPECT_EQ(box->localPosition().x, 0.0f);

    // An odd number of yoyo loops ends on the far side: there, back, and there again.
    Tweens::LocalMoveX(box, 4.0f, 0.25f).SetLoops(3, LoopType::Yoyo);
    Seconds(1.0f);
    EXPECT_EQ(box->localPosition().x, 4.0f);
}

TEST_F(Tweening, IncrementalLoopsContinueFromTheLastEnd) {
    box->SetLocalPosition(Vector3::zero());
    Tweens::LocalMoveX(box, 2.0f, 0.25f).SetEase(Ease::Linear).SetLoops(3, LoopType::Incremental);
    // Each loop adds 2 to where the last one ended. Two and a half loops give 5, and the third
    // ends at 6.
    Seconds(0.5f + 0.125f);
    EXPECT_NEAR(box->localPosition().x, 5.0f, 1e-5);
    Seconds(0.5f);
    EXPECT_EQ(box->localPosition().x, 6.0f);
}

TEST_F(Tweening, EndlessLoopsRunUntilKilledAndCannotComplete) {
    int steps = 0;
    TweenHandle h = Tweens::Scale(box, 2.0f, 0.25f).SetLoops(-1).OnStepComplete([&] { ++steps; });
    Seconds(2.0f);
    EXPECT_EQ(steps, 8);
    // An endless tween has no end to jump to, so Complete leaves it playing and only Kill gets rid
    // of it.
    h.Complete();
    EXPECT_TRUE(h.IsPlaying());
    h.Kill();
    EXPECT_FALSE(h);
}

// ---------------------------------------------------------------- control

TEST_F(Tweening, KillWithCompleteJumpsToTheEndAndRunsOnComplete) {
    box->SetLocalScale(Vector3::zero());
    TweenHandle a = Tweens::Scale(box, 1.0f, 1.0f).OnComplete(Note("a complete")).OnKill(Note("a kill"));
    Seconds(0.25f);
    // Kill(true) writes the end value and runs OnComplete before OnKill, all within the call.
    a.Kill(true);
    EXPECT_EQ(box->localScale(), Vector3::one());
    EXPECT_FALSE(a);

    TweenHandle b = Tweens::Scale(box, 0.0f, 1.0f).OnComplete(Note("b complete")).OnKill(Note("b kill"));
    Seconds(0.25f);
    // A plain kill leaves the scale wherever it was, strictly between the two ends, and skips
    // OnComplete.
    b.Kill();
    EXPECT_GT(box->localScale().x, 0.0f);
    EXPECT_LT(box->localScale().x, 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"a complete", "a kill", "b kill"}));

    // Killing through a dead handle, or twice, does nothing.
    b.Kill(true);
    // A handle that never had a tween accepts the whole chain of setters and drops the callback,
    // so callers need not test it first.
    TweenHandle none;
    none.Kill();
    none.SetEase(Ease::InBack).OnComplete(Note("never"));
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(Tweening, CompleteBeforeTheStartStillStartsAndEnds) {
    box->SetLocalScale(Vector3::zero());
    TweenHandle h =
        Tweens::Scale(box, 1.0f, 1.0f).SetDelay(5.0f).OnStart(Note("start")).OnComplete(Note("end"));
    // Skips the 5 s delay as well as the duration. OnStart still runs first, so code that pairs
    // the two callbacks sees both.
    h.Complete();
    EXPECT_EQ(box->localScale(), Vector3::one());
    EXPECT_EQ(events, (std::vector<std::string>{"start", "end"}));
    EXPECT_FALSE(h);
}

TEST_F(Tweening, PauseRestartRewindAndKeepingACompletedTween) {
    box->SetLocalPosition(Vector3::zero());
    // With auto-kill off, the tween stays alive after its end, which is what allows the restart
    // below.
    TweenHandle h = Tweens::LocalMoveX(box, 1.0f, 0.5f).SetEase(Ease::Linear).SetAutoKill(false);
    Seconds(0.25f);
    h.Pause();
    EXPECT_FALSE(h.IsPlaying());
    // Time passing while paused does not count: x stays at 0.5, and after Play only the remaining
    // 0.25 s is needed.
    Seconds(0.25f);
    EXPECT_NEAR(box->localPosition().x, 0.5f, 1e-5);
    h.Play();
    Seconds(0.5f);
    EXPECT_TRUE(h);  // kept after completing
    EXPECT_TRUE(h.IsComplete());
    EXPECT_FALSE(h.IsPlaying());
    EXPECT_EQ(box->localPosition().x, 1.0f);
    h.Play();  // a completed tween does not play again by itself
    EXPECT_FALSE(h.IsPlaying());

    h.Restart();
    EXPECT_EQ(box->localPosition().x, 0.0f);
    Seconds(0.25f);
    EXPECT_NEAR(box->localPosition().x, 0.5f, 1e-5);
    // Like Restart, this writes the start value at once, but it leaves the tween stopped.
    h.Rewind();
    EXPECT_EQ(box->localPosition().x, 0.0f);
    EXPECT_FALSE(h.IsPlaying());
    h.Kill();
}

TEST_F(Tweening, KillByTargetAndById) {
    Transform* other = world.CreateGameObject("other")->transform();
    Tweens::Scale(box, 2.0f, 1.0f).OnKill(Note("box 1"));
    Tweens::LocalMoveX(box, 2.0f, 1.0f).OnKill(Note("box 2"));
    Tweens::Scale(other, 2.0f, 1.0f).SetId("pulse").OnKill(Note("other"));
    EXPECT_TRUE(Tweens::IsTweening(box));
    // Returns how many tweens it killed and covers both kinds on the box. The tween on the other
    // object must survive to be killed by its id.
    EXPECT_EQ(Tweens::Kill(box), 2);
    EXPECT_FALSE(Tweens::IsTweening(box));
    EXPECT_EQ(Tweens::KillById("nothing"), 0);
    EXPECT_EQ(Tweens::KillById("pulse"), 1);
    EXPECT_EQ(events, (std::vector<std::string>{"box 1", "box 2", "other"}));
    EXPECT_EQ(world.Get<TweenSystem>().ActiveCount(), 0);
}

TEST_F(Tweening, UnscaledTweensMoveWhileTimeStandsStill) {
    world.time().timeScale = 0.0f;
    box->SetLocalScale(Vector3::zero());
    Transform* other = world.CreateGameObject("other")->transform();
    other->SetLocalScale(Vector3::zero());
    Tweens::Scale(box, 1.0f, 0.5f).SetUpdate(true).OnComplete(Note("unscaled done"));
    Tweens::Scale(other, 1.0f, 0.5f).OnComplete(Note("scaled done"));
    Seconds(1.0f);
    EXPECT_EQ(box->localScale(), Vector3::one());
    EXPECT_EQ(other->localScale(), Vector3::zero());
    EXPECT_EQ(events, (std::vector<std::string>{"unscaled done"}));
    // The scaled tween made no progress in the first second, so it needs its full 0.5 s from here.
    world.time().timeScale = 1.0f;
    Seconds(0.5f);
    EXPECT_EQ(other->localScale(), Vector3::one());
}

TEST_F(Tweening, TweenMadeInUpdateMovesThatFrameOneMadeInACallbackTheNext) {
    box->SetLocalPosition(Vector3::zero());
    Tweens::LocalMoveX(box, 1.0f, 0.25f).SetEase(Ease::Linear).OnComplete([this] {
        Tweens::LocalMoveX(box, 0.0f, 0.25f).SetEase(Ease::Linear).OnComplete(Note("back"));
    });
    Frames(1);
    EXPECT_NEAR(box->localPosition().x, 1.0f / 16.0f, 1e-6);
    // The 16th frame completes the first tween, whose callback creates the second. x is still
    // exactly 1 here, because the new tween does not move until the next frame.
    Frames(15);
    EXPECT_EQ(box->localPosition().x, 1.0f);
    Frames(1);
    EXPECT_NEAR(box->localPosition().x, 15.0f / 16.0f, 1e-6);
    Frames(15);
    EXPECT_EQ(events, (std::vector<std::string>{"back"}));
}

TEST_F(Tweening, ACycleOfTweensStartingEachOtherRunsForever) {
    // Two halves of a pulse, each made by the other's completion.
    struct Pulse {
        Transform* target;
        // Replaced from inside the completion callback of the tween it refers to, so it names
        // whichever half is running.
        TweenHandle current;
        int halves = 0;
        void Grow() {
            ++halves;
            current = Tweens::Scale(target, Vector3(1.1f, 1.1f, 0), 0.25f).OnComplete([this] { Shrink(); });
        }
        void Shrink() {
            ++halves;
            current = Tweens::Scale(target, Vector3(1, 1, 0), 0.5f).OnComplete([this] { Grow(); });
        }
    } pulse{box};
    pulse.Grow();
    Seconds(3.0f);
    // Halves start at 0, 0.25, 0.75, 1, 1.5, 1.75, 2.25 and 2.5 s, so eight have begun well before
    // 3 s.
    EXPECT_GE(pulse.halves, 8);
    EXPECT_TRUE(pulse.current);
    // A plain kill does not run OnComplete, so no further half is made and the cycle ends. The
    // callbacks hold a pointer to pulse, which therefore has to outlive them.
    pulse.current.Kill();
    Seconds(1.0f);
    EXPECT_EQ(world.Get<TweenSystem>().ActiveCount(), 0);
}

TEST_F(Tweening, ACallbackMayKillItsOwnTweenOrReplaceItsCallback) {
    TweenHandle h;
    int updates = 0;
    h = Tweens::Scale(box, 2.0f, 1.0f).OnUpdate([&] {
        // The kill happens while the system is running this tween's own callback. The count stays
        // at 3 although the test runs 64 frames.
        if (++updates == 3) h.Kill();
    });
    Seconds(1.0f);
    EXPECT_EQ(updates, 3);
    EXPECT_FALSE(h);

    TweenHandle g;
    int first = 0, second = 0;
    g = Tweens::Scale(box, 1.0f, 0.25f).OnUpdate([&] {
        ++first;
        // Replaces the callback while it is executing. The new one takes over from the next frame,
        // so the 16 frames split into 1 and 15.
        g.OnUpdate([&] { ++second; });
    });
    Seconds(0.25f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 15);
}

// ---------------------------------------------------------------- targets and worlds

TEST_F(Tweening, ADestroyedTargetKillsItsTweenWithoutCompletingIt) {
    GameObject* page = world.CreateGameObject("page");
    int locks = 1;  // as a popup holds an input lock while it scales in
    TweenHandle h = Tweens::Scale(page->transform(), 1.0f, 0.3f).OnComplete(Note("complete")).OnKill([&] {
        events.push_back("kill");
        locks = 0;
    });
    Seconds(0.125f);
    // The object goes during the next step, at which point the tween is killed without completing.
    // OnKill is thus the place to give back something held, as OnComplete does not run here.
    world.Destroy(page);
    Frames(1);
    EXPECT_FALSE(h);
    EXPECT_EQ(locks, 0);
    Seconds(0.5f);
    EXPECT_EQ(events, (std::vector<std::string>{"kill"}));
}

TEST_F(Tweening, AValueTweenDiesWithTheOwnerItWasGiven) {
    GameObject* owner = world.CreateGameObject("owner");
    float v = 0.0f;
    // The owner is not what the tween writes to; it only bounds its life. The setter refers to a
    // local variable and would go on being called if the owner did not count.
    TweenHandle h = Tweens::Float(owner, 0, 1, 1.0f, [&](float x) { v = x; })
                        .OnComplete(Note("complete"))
                        .OnKill(Note("kill"));
    Seconds(0.25f);
    // No frame is stepped before the check: an immediate destroy has to kill the tween within the
    // call.
    world.DestroyImmediate(owner);
    EXPECT_FALSE(h);
    Seconds(1.0f);
    EXPECT_LT(v, 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"kill"}));
}

// A page that moves an element it does not own ties the tween to itself: the tween still writes
// the element and dies with it, and now also dies with the page and answers Kill(page).
TEST_F(Tweening, SetTargetOnAMovingTweenAddsAnOwnerBesideWhatItMoves) {
    struct Case {
        const char* title;
        bool destroyPage;     // else the element goes
        // Takes precedence over destroyPage, which is not read when this is set.
        bool killByPage;      // Tweens::Kill(page) instead of a destroy
    };
    const Case cases[] = {{"the page is destroyed", true, false},
                          {"the element is destroyed", false, false},
                          {"the page kills its tweens", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // The cases share the fixture's list, so it is emptied for each one.
        events.clear();
        GameObject* page = world.CreateGameObject("page");
        GameObject* element = world.CreateGameObject("element");
        TweenHandle h = Tweens::LocalMoveX(element->transform(), 4.0f, 1.0f)
                            .SetTarget(page)
                            .OnComplete(Note("complete"))
                            .OnKill(Note("kill"));
        Seconds(0.25f);
        EXPECT_GT(element->transform()->localPosition().x, 0.0f);
        EXPECT_TRUE(Tweens::IsTweening(page));
        // All three ways must end alike: a dead handle and one kill event, with no completion
        // during the second that follows.
        if (c.killByPage)
            EXPECT_EQ(Tweens::Kill(page), 1);
        else
            world.DestroyImmediate(c.destroyPage ? page : element);
        EXPECT_FALSE(h);
        Seconds(1.0f);
        EXPECT_EQ(events, (std::vector<std::string>{"kill"}));
    }
    EXPECT_FALSE(tw.log().Contains(LogLevel::Warning, "SetTarget"));
}

TEST_F(Tweening, SetTargetRefusesANullOrDepartingOwnerAndKeepsTheTween) {
    GameObject* going = world.CreateGameObject("going");
    // The object is marked but not yet freed, so the pointer can still be passed to SetTarget in
    // the first round.
    world.Destroy(going);
    // The departing object first: the frames of the loop free it.
    for (Object* owner : {static_cast<Object*>(going), static_cast<Object*>(nullptr)}) {
        // Without this, the warning from the first round would satisfy the check in the second.
        tw.log().Clear();
        TweenHandle h = Tweens::Scale(box, 2.0f, 0.5f).SetTarget(owner);
        EXPECT_TRUE(tw.log().Contains(LogLevel::Warning, "SetTarget"));
        // By now the departing object has been freed. The tween lives on because the refused owner
        // was not attached and the box is still its target.
        Frames(1);
        EXPECT_TRUE(h);
        Seconds(0.5f);
        EXPECT_FLOAT_EQ(box->localScale().x, 2.0f);
        // Puts the scale back to 1. Otherwise the second round would start at 2 and pass without
        // the tween doing anything.
        box->SetLocalScale(Vector3::one());
    }
}

// A behaviour that keeps what its tweens report in its own fields, as a progress bar does: once
// it is freed, any later call would write into freed memory.
class Meter : public Behaviour {
  public:
    // Static, like dead, because the test reads them after the Meter itself has been destroyed.
    static inline int callsAfterDeath = 0;
    static inline bool dead = false;
    float shown = 0.0f;
    // Counts a late call through the static before touching the field, so the test can report the
    // number of such calls.
    void Report(float v) {
        if (dead) ++callsAfterDeath;
        shown = v;
    }
    void OnDestroy() override { dead = true; }
};

// Each case builds its tween with the meter as owner and with callbacks that hold the raw pointer,
// which is valid only as long as the meter lives.
struct OwnedCase {
    const char* title;
    std::function<TweenHandle(Meter*)> make;
};

TEST_F(Tweening, ValueTweensAndCallbackSequencesStopCallingAnOwnerDestroyedMidRun) {
    const OwnedCase cases[] = {
        {"Float", [](Meter* m) { return Tweens::Float(m, 0, 1, 1.0f, [m](float v) { m->Report(v); }); }},
        {"To",
         [](Meter* m) {
             return Tweens::To(
                 m, [m] { return m->shown; }, [m](float v) { m->Report(v); }, 1.0f, 1.0f);
         }},
        {"a sequence of callbacks",
         [](Meter* m) {
             Sequence s = Tweens::Sequence(m);
             // Callbacks at 0.125 s to 1 s. Two have run when the meter is destroyed at 0.25 s,
             // leaving six that must not fire.
             for (int i = 1; i <= 8; ++i)
                 s.InsertCallback(0.125f * static_cast<float>(i), [m] { m->Report(1); });
             return TweenHandle(s);
         }},
    };
    for (const OwnedCase& c : cases) {
        // Statics keep their values between cases, so both are reset before the new meter exists.
        Meter::callsAfterDeath = 0;
        Meter::dead = false;
        auto* meter = world.CreateGameObject("bar")->AddComponent<Meter>();
        TweenHandle h = c.make(meter).OnKill(Note(std::string(c.title) + " killed"));
        Seconds(0.25f);
        EXPECT_GT(meter->shown, 0.0f) << c.title;
        // Destroys the whole object, not just the component. The second that follows covers the
        // 0.75 s each tween had left.
        world.Destroy(meter->gameObject());
        Seconds(1.0f);
        EXPECT_FALSE(h) << c.title;
        EXPECT_EQ(Meter::callsAfterDeath, 0) << c.title;
    }
    EXPECT_EQ(events,
              (std::vector<std::string>{"Float killed", "To killed", "a sequence of callbacks killed"}));
}

TEST_F(Tweening, AValueTweenWithoutAnOwnerIsRefused) {
    // The expected error is announced before the calls that cause it. Both the value tween and the
    // sequence then come back as empty handles.
    tw.ExpectError("without an owner");
    TweenHandle h = Tweens::Float(nullptr, 0, 1, 1.0f, [](float) {});
    Sequence s = Tweens::Sequence(nullptr);
    EXPECT_FALSE(h);
    EXPECT_FALSE(s);
}

// ---------------------------------------------------------------- locks held by a tween

struct LockCase {
    const char* title;
    // Ends the tween h (scaling `page` over 0.3 s) some way; the lock must then be free.
    std::function<void(TweenHandle&, GameObject* page)> end;
};

// The table runs each ending with one lock and checks that the unlock ran exactly once. A missing
// unlock would leave locks at 1, and a double one would take it to -1.
TEST_F(Tweening, ALockHeldByATweenIsReleasedOnceOnEveryWayItEnds) {
    const LockCase cases[] = {
        {"completes", [this](TweenHandle&, GameObject*) { Seconds(0.5f); }},
        {"is killed", [](TweenHandle& h, GameObject*) { h.Kill(); }},
        {"is completed by hand", [](TweenHandle& h, GameObject*) { h.Complete(); }},
        {"loses its target",
         [this](TweenHandle&, GameObject* page) {
             world.Destroy(page);
             Frames(1);
         }},
        {"is killed with all tweens", [](TweenHandle&, GameObject*) { Tweens::KillAll(); }},
    };
    for (const LockCase& c : cases) {
        int locks = 0;
        int unlocks = 0;
        GameObject* page = world.CreateGameObject("page");
        const Ref<GameObject> pageRef = page;  // `page` dangles once a case destroys it
        // HoldLock calls its first function right away, which is why locks is already 1 before any
        // step. The second function runs before OnComplete, so completion code finds the lock
        // free.
        TweenHandle h = Tweens::Scale(page->transform(), 1.0f, 0.3f)
                            .HoldLock([&] { ++locks; },
                                      [&] {
                                          ++unlocks;
                                          --locks;
                                      })
                            .OnComplete([&] { EXPECT_EQ(locks, 0) << "unlocked before OnComplete"; });
        EXPECT_EQ(locks, 1) << c.title;
        Seconds(0.1f);
        c.end(h, page);
        // Runs on past the 0.3 s duration, so a second unlock arriving late would still be
        // counted.
        Seconds(0.5f);
        EXPECT_EQ(locks, 0) << c.title;
        EXPECT_EQ(unlocks, 1) << c.title;
        // Cleans up the page in the cases that only ended the tween. The Ref reads as empty once
        // the page is gone.
        if (pageRef) world.DestroyImmediate(pageRef.get());
    }
    // Inside a sequence whose owner is destroyed mid-way.
    int held = 0;
    GameObject* owner = world.CreateGameObject("strip");
    Sequence s = Tweens::Sequence(owner);
    // The lock belongs to a child tween on the box, which stays alive. Only the sequence's owner
    // is destroyed, and that must release the child's lock too.
    s.Append(Tweens::Scale(box, 2.0f, 0.3f).HoldLock([&] { ++held; }, [&] { --held; }));
    Seconds(0.1f);
    EXPECT_EQ(held, 1);
    world.DestroyImmediate(owner);
    EXPECT_EQ(held, 0);
    EXPECT_FALSE(s);

    // An empty handle takes no lock, so it has none to leak.
    int locks = 0;
    tw.ExpectError("missing target");
    Tweens::Scale(nullptr, 1.0f, 0.3f).HoldLock([&] { ++locks; }, [&] { --locks; });
    EXPECT_EQ(locks, 0);
}

TEST(TweenHandles, AHandleOutlivingItsWorldTurnsFalse) {
    TweenHandle h;
    {
        // The world ends with this scope while h lives on, so the handle has to notice that the
        // system behind it is gone.
        World world;
        h = Tweens::Scale(world.CreateGameObject("x")->transform(), 2.0f, 1.0f);
        EXPECT_TRUE(h);
    }
    EXPECT_FALSE(h);
    h.Kill();  // harmless
    World next;
    // A tween in another world must not make the old handle true again, even if it is stored in a
    // matching place.
    TweenHandle fresh = Tweens::Scale(next.CreateGameObject("y")->transform(), 2.0f, 1.0f);
    EXPECT_FALSE(h);
    EXPECT_TRUE(fresh);
}

TEST(TweenHandles, AMissingTargetIsAnErrorAndGivesAnEmptyHandle) {
    TestWorld tw;
    tw.ExpectError("Tweens: Scale on a missing target");
    // The chained OnComplete goes to an empty handle. FAIL would report it if the callback ran
    // during the 30 steps below.
    TweenHandle h = Tweens::Scale(nullptr, 1.0f, 0.3f).OnComplete([] { FAIL(); });
    EXPECT_FALSE(h);
    tw.Step(30);
    EXPECT_TRUE(tw.log().Contains("Tweens: Scale on a missing target"));
}

TEST(TweenHandles, RecordsAreReusedOnceTweensAreGone) {
    World world;
    Transform* t = world.CreateGameObject("x")->transform();
    for (int round = 0; round < 3; ++round) {
        // 50 tweens of 0.1 s are followed by 0.2 s of steps, so each round begins with the
        // previous tweens finished and their records free for use again.
        for (int i = 0; i < 50; ++i) Tweens::Scale(t, 2.0f, 0.1f);
        for (int i = 0; i < 10; ++i) world.Step(0.02f);
    }
    // Old handles never come back to life on a reused record.
    TweenHandle old = Tweens::Scale(t, 2.0f, 0.01f);
    world.Step(0.02f);
    world.Step(0.02f);
    TweenHandle next = Tweens::Scale(t, 2.0f, 1.0f);
    EXPECT_FALSE(old);
    EXPECT_TRUE(next);
    EXPECT_EQ(world.Get<TweenSystem>().ActiveCount(), 1);
}

// ---------------------------------------------------------------- reused records

// However a tween ends, its record goes back to the pool and the next tween gets it looking new:
// none of the old one's callbacks, delay, loops, ease or id come with it.
TEST(TweenRecords, TheNextTweenReusesAnEndedOnesRecordAndStartsLikeANewOne) {
    struct Case {
        const char* title;
        // Plain function pointers, so the lambdas capture nothing and get the world, handle and
        // owner as arguments.
        void (*end)(World& world, TweenHandle& old, GameObject* owner);
        std::vector<std::string> oldEvents;
    };
    const Case cases[] = {
        {"killed", [](World&, TweenHandle& old, GameObject*) { old.Kill(); }, {"kill"}},
        {"completed", [](World& world, TweenHandle&, GameObject*) {
             // 128 frames are 2 s, enough for the 0.5 s delay plus three loops of 0.25 s.
             for (int i = 0; i < 64 * 2; ++i) world.Step(kDt);
         }, {"complete", "kill"}},
        {"its owner destroyed", [](World& world, TweenHandle&, GameObject* owner) { world.Destroy(owner); },
         {"kill"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        World world;
        Transform* box = world.CreateGameObject("box")->transform();
        GameObject* owner = world.CreateGameObject("owner");
        std::vector<std::string> events;
        TweenHandle old = Tweens::Float(owner, 0.0f, 1.0f, 0.25f, [](float) {})
                              .SetDelay(0.5f)
                              .SetLoops(3)
                              .SetEase(Ease::Linear)
                              .SetId("old")
                              .OnUpdate([&] { events.push_back("update"); })
                              .OnComplete([&] { events.push_back("complete"); })
                              .OnKill([&] { events.push_back("kill"); });
        // Only one frame is run, so the old tween is still in its delay when the killed and
        // destroyed cases end it.
        world.Step(kDt);
        c.end(world, old, owner);
        // A frame for a destroy to land, one for the pool to take the record back.
        world.Step(kDt);
        world.Step(kDt);
        // The number of updates depends on how the tween ended, so only the other events are
        // compared. An update arriving after this line would still fail the last check.
        std::erase(events, "update");
        EXPECT_EQ(events, c.oldEvents);
        EXPECT_FALSE(old);

        TweenSystem& tweens = world.Get<TweenSystem>();
        // Taken once the old record is back. If the next tween needed a new record, the count
        // would rise.
        const size_t records = tweens.RecordCount();
        TweenHandle next = Tweens::Scale(box, 2.0f, 0.25f);
        EXPECT_EQ(tweens.RecordCount(), records) << "no new record";
        EXPECT_FALSE(old) << "the old handle stays dead on the reused record";
        EXPECT_EQ(next.Delay(), 0.0f);
        EXPECT_EQ(next.Loops(), 1);
        EXPECT_EQ(Tweens::KillById("old"), 0);
        // 8 of 16 frames: OutQuad is at 0.75, so the scale from 1 to 2 reads 1.75. A linear ease
        // left over from the old tween would give 1.5, and a leftover delay would give 1.
        for (int i = 0; i < 8; ++i) world.Step(kDt);
        EXPECT_FLOAT_EQ(box->localScale().x, 1.75f) << "half way on the default ease";
        for (int i = 0; i < 8; ++i) world.Step(kDt);
        EXPECT_EQ(box->localScale(), Vector3(2.0f, 2.0f, 2.0f));
        EXPECT_FALSE(next);
        EXPECT_EQ(events, c.oldEvents) << "nothing of the old callbacks ran again";
    }
}

// The count of tweens per object is what Kill(target) and IsTweening read. However an object's last
// tween ends, its entry goes back for the next objects, which must never be taken for it: tweening
// more objects at once than the starting stock, then the old one again, finds each exactly.
TEST(TweenTargets, AnObjectWhoseTweensEndedIsNoLongerTrackedAndItsEntryServesOthers) {
    struct Case {
        const char* title;
        void (*end)(World& world, TweenHandle& old, GameObject* object);
        // False when the case destroys the object, after which first dangles and must not be used.
        bool objectLives;
    };
    const Case cases[] = {
        {"killed", [](World&, TweenHandle& old, GameObject*) { old.Kill(); }, true},
        {"completed", [](World& world, TweenHandle&, GameObject*) {
             for (int i = 0; i < 20; ++i) world.Step(kDt);
         }, true},
        {"its object destroyed", [](World& world, TweenHandle&, GameObject* object) { world.Destroy(object); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        World world;
        GameObject* first = world.CreateGameObject("first");
        TweenHandle old = Tweens::Scale(first->transform(), 2.0f, 0.25f);
        c.end(world, old, first);
        // Lets a destroy take effect before the checks.
        world.Step(kDt);
        if (c.objectLives) {
            EXPECT_FALSE(Tweens::IsTweening(first->transform()));
            EXPECT_EQ(Tweens::Kill(first->transform()), 0);
        }

        std::vector<Transform*> others;
        // Enough objects at once to use up the freed entry and grow beyond the starting stock, so
        // a mix-up between entries would show.
        for (int i = 0; i < 300; ++i) {
            others.push_back(world.CreateGameObject("other")->transform());
            Tweens::Scale(others.back(), 2.0f, 1.0f);
        }
        world.Step(kDt);
        for (Transform* t : others) ASSERT_TRUE(Tweens::IsTweening(t));
        if (c.objectLives) {
            EXPECT_FALSE(Tweens::IsTweening(first->transform())) << "no other object's entry reads as its";
            // Tweens the old object again after its entry may have gone to another, then destroys
            // it. The total must fall back to exactly the 300 others.
            Tweens::Scale(first->transform(), 3.0f, 1.0f);
            EXPECT_TRUE(Tweens::IsTweening(first->transform()));
            world.Destroy(first);
            world.Step(kDt);
        }
        EXPECT_EQ(world.Get<TweenSystem>().ActiveCount(), 300)
            << "destroying the first object killed its own tween and nobody else's";
        // Killing the first and last of the others must hit one tween each, and the neighbour at
        // index 1 must still be tracked.
        EXPECT_EQ(Tweens::Kill(others[0]), 1);
        EXPECT_EQ(Tweens::Kill(others[299]), 1);
        EXPECT_FALSE(Tweens::IsTweening(others[0]));
        EXPECT_TRUE(Tweens::IsTweening(others[1]));
    }
}

}  // namespace
