/*
 * Checks how sequences lay out, loop, finish and die when a world is stepped in frames of 1/64 s.
 * A test builds a timeline on the transforms a and b, runs it with Seconds, and then compares
 * positions, scales and handle states with values worked out by hand. At supplies callbacks that
 * append a name and frame number to events, so one comparison covers both the order and the
 * timing. The sequence must be complete before the first step, since a started one takes no more
 * tweens.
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

// A power of two is exact in binary, so summed frames do not drift and the tests can compare frame
// numbers and end values for equality.
constexpr float kSequenceDt = 1.0f / 64.0f;

class Sequences : public testing::Test {
  protected:
    // Must stay above world, a and b: members initialise in declaration order, and those three are
    // built from it.
    TestWorld tw;
    World& world = tw.world();
    Transform* a = world.CreateGameObject("a")->transform();
    Transform* b = world.CreateGameObject("b")->transform();
    std::vector<std::string> events;
    float now = 0.0f;

    // Rounds to the nearest whole frame, so 0.25 gives 16. The clock moves before the step, so a
    // callback fired during the first frame is recorded as @1, not @0.
    void Seconds(float s) {
        int frames = static_cast<int>(s * 64.0f + 0.5f);
        for (int i = 0; i < frames; ++i) {
            now += kSequenceDt;
            tw.Step(1, kSequenceDt);
        }
    }
    // Records what happened and when (in frames of 1/64 s).
    std::function<void()> At(std::string what) {
        // Copies the name but reads now when called, so the label carries the firing frame rather
        // than the frame in which At was called.
        return [this, what] {
            events.push_back(what + "@" + std::to_string(static_cast<int>(now * 64.0f + 0.5f)));
        };
    }
};

TEST_F(Sequences, AppendJoinIntervalAndCallbacksKeepTheirTimes) {
    Sequence s = Tweens::Sequence(a);
    // The moves fill 0 to 0.5 s and 0.5 to 1 s. Join starts the scale beside the second move at
    // 0.5 s, the interval stretches the end to 1.25 s, and the inserted callback at 0.25 s leaves
    // the length alone.
    s.Append(Tweens::LocalMoveX(a, 1.0f, 0.5f)
                 .SetEase(Ease::Linear)
                 .OnStart(At("a1 start"))
                 .OnComplete(At("a1 end")))
        .Append(Tweens::LocalMoveX(a, 3.0f, 0.5f)
                    .SetEase(Ease::Linear)
                    .OnStart(At("a2 start"))
                    .OnComplete(At("a2 end")))
        .Join(Tweens::Scale(b, 2.0f, 0.25f)
                  .SetEase(Ease::Linear)
                  .OnStart(At("b start"))
                  .OnComplete(At("b end")))
        .AppendInterval(0.25f)
        .AppendCallback(At("callback"))
        .InsertCallback(0.25f, At("inserted"));
    s.OnComplete(At("done")).OnKill(At("killed"));
    EXPECT_EQ(s.Duration(), 1.25f);

    Seconds(0.75f);
    // The second move took its start where the first one ended.
    EXPECT_NEAR(a->localPosition().x, 2.0f, 1e-5);
    EXPECT_EQ(b->localScale(), Vector3(2, 2, 2));
    Seconds(0.5f);
    EXPECT_EQ(a->localPosition().x, 3.0f);
    // Order within a shared frame matters too: at frame 32 the first move ends before the next
    // tweens start, and at frame 80 the last callback precedes the sequence's own completion and
    // kill.
    EXPECT_EQ(events,
              (std::vector<std::string>{"a1 start@1", "inserted@16", "a1 end@32", "a2 start@32", "b start@32",
                                        "b end@48", "a2 end@64", "callback@80", "done@80", "killed@80"}));
    EXPECT_FALSE(s);
}

// The later tween is inserted first, yet time decides the order. Prepending 0.25 s shifts both:
// 0.5 becomes 0.75 s (frame 48), 0 becomes 0.25 s (frame 16), and the length grows from 0.75 to 1
// s.
TEST_F(Sequences, InsertAndPrependIntervalShiftTheTimeline) {
    Sequence s = Tweens::Sequence(a);
    s.Insert(0.5f, Tweens::LocalMoveY(a, 1.0f, 0.25f).OnStart(At("late")))
        .Insert(0.0f, Tweens::LocalMoveY(b, 1.0f, 0.25f).OnStart(At("early")))
        .PrependInterval(0.25f);
    EXPECT_EQ(s.Duration(), 1.0f);
    Seconds(1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"early@16", "late@48"}));
    EXPECT_EQ(a->localPosition().y, 1.0f);
}

TEST_F(Sequences, RestartLoopsPutTheirTweensBackEveryLoop) {
    a->SetLocalScale(Vector3::one());
    int loops = 0;
    Sequence s = Tweens::Sequence(a);
    s.Append(Tweens::Scale(a, 2.0f, 0.25f).SetEase(Ease::Linear))
        .Append(Tweens::Scale(a, 1.5f, 0.25f).SetEase(Ease::Linear))
        .AppendCallback([&] { ++loops; });
    s.SetLoops(3).OnComplete(At("done"));
    // One loop lasts 0.5 s, so this stops 0.125 s into the second, with the first scale half way
    // from 1 to 2. Three loops end at 1.5 s, which is frame 96.
    Seconds(0.5f + 0.125f);
    EXPECT_EQ(loops, 1);
    EXPECT_NEAR(a->localScale().x, 1.5f, 1e-5);  // back at 1, half way to 2
    Seconds(1.0f);
    EXPECT_EQ(loops, 3);
    EXPECT_EQ(events, (std::vector<std::string>{"done@96"}));
    EXPECT_EQ(a->localScale().x, 1.5f);
}

TEST_F(Sequences, YoyoLoopsPlayTheTimelineBackwards) {
    a->SetLocalPosition(Vector3::zero());
    Sequence s = Tweens::Sequence(a);
    s.Append(Tweens::LocalMoveX(a, 1.0f, 0.25f).SetEase(Ease::Linear))
        .Append(Tweens::LocalMoveX(a, 2.0f, 0.25f).SetEase(Ease::Linear));
    s.SetLoops(2, LoopType::Yoyo);
    Seconds(0.5f);
    EXPECT_EQ(a->localPosition().x, 2.0f);
    // The way back starts at 0.5 s and undoes the second move first: 0.125 s in, x is half way
    // from 2 to 1. After another 0.25 s it is half way from 1 to 0.
    Seconds(0.125f);
    EXPECT_NEAR(a->localPosition().x, 1.5f, 1e-5);
    Seconds(0.25f);
    EXPECT_NEAR(a->localPosition().x, 0.5f, 1e-5);
    Seconds(0.125f);
    EXPECT_EQ(a->localPosition().x, 0.0f);
    EXPECT_FALSE(s);
}

TEST_F(Sequences, EndlessSequenceWithAStartDelay) {
    a->SetLocalScale(Vector3::one());
    int beats = 0;
    Sequence s = Tweens::Sequence(a);
    s.Append(Tweens::Scale(a, 1.1f, 0.25f)).Append(Tweens::Scale(a, 1.0f, 0.125f));
    s.SetLoops(-1).SetDelay(0.5f).OnStepComplete([&] { ++beats; });
    Seconds(0.5f);
    EXPECT_EQ(a->localScale().x, 1.0f);
    // The delay is spent once, before the first loop. Each loop then takes 0.25 + 0.125 = 0.375 s,
    // so four of them give four beats.
    Seconds(0.375f * 4);
    EXPECT_EQ(beats, 4);
    s.Kill();
    EXPECT_FALSE(s);
    EXPECT_EQ(world.Get<TweenSystem>().ActiveCount(), 0);
}

TEST_F(Sequences, KillWithCompleteRunsEveryTweenAndCallbackToTheEnd) {
    Sequence s = Tweens::Sequence(a);
    s.Append(Tweens::LocalMoveX(a, 5.0f, 1.0f).OnComplete(At("move end")))
        .AppendCallback(At("callback"))
        .Append(Tweens::Scale(b, 3.0f, 1.0f));
    s.OnComplete(At("done"));
    Seconds(0.25f);
    // Completing runs the rest in timeline order within the same frame, including the scale of b
    // that had not started. That is why all three events carry frame 16.
    s.Kill(true);
    EXPECT_EQ(a->localPosition().x, 5.0f);
    EXPECT_EQ(b->localScale().x, 3.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"move end@16", "callback@16", "done@16"}));
}

TEST_F(Sequences, ADestroyedTargetInsideKillsTheWholeSequence) {
    GameObject* trophy = world.CreateGameObject("trophy");
    int locks = 1;
    Sequence s = Tweens::Sequence(a);
    s.Append(Tweens::LocalMove(trophy->transform(), Vector3(100, 0, 0), 0.5f).OnKill(At("child killed")))
        .Append(Tweens::Scale(a, 0.3f, 0.5f));
    s.OnComplete(At("done")).OnKill([&] { locks = 0; });
    Seconds(0.25f);
    world.Destroy(trophy);
    // Destroy takes effect during a step, so one more frame is needed and the child's kill is
    // recorded at 17. OnKill still clears locks although OnComplete does not run.
    Seconds(kSequenceDt);
    EXPECT_FALSE(s);
    EXPECT_EQ(locks, 0);
    Seconds(1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"child killed@17"}));
    EXPECT_EQ(a->localScale().x, 1.0f);  // the rest never ran
}

TEST_F(Sequences, KeptSequenceRestartsAndNestedTweensAreNotControlledAlone) {
    float shown = -1.0f;
    Sequence s = Tweens::Sequence(a);
    TweenHandle fill = Tweens::Float(a, 0.0f, 10.0f, 0.5f, [&](float v) { shown = v; });
    s.Append(fill).SetAutoKill(false);
    s.OnComplete(At("filled"));
    Seconds(0.5f);
    EXPECT_EQ(shown, 10.0f);
    EXPECT_TRUE(s.IsComplete());
    EXPECT_TRUE(s);
    fill.Kill();  // refused: the sequence owns it
    EXPECT_TRUE(fill);
    EXPECT_TRUE(tw.log().Contains("ignored on a tween inside a sequence"));
    // Restart writes the start value at once, before any step, and the completion callback fires
    // again on the second run, at frame 64.
    s.Restart();
    EXPECT_EQ(shown, 0.0f);
    Seconds(0.5f);
    EXPECT_EQ(events, (std::vector<std::string>{"filled@32", "filled@64"}));
    s.Kill();
    EXPECT_FALSE(fill);
}

TEST_F(Sequences, AStartedSequenceTakesNoMoreTweens) {
    Sequence s = Tweens::Sequence(a);
    s.Append(Tweens::Scale(a, 2.0f, 1.0f));
    Seconds(0.25f);
    TweenHandle late = Tweens::Scale(b, 2.0f, 0.25f);
    // The refused tween keeps its independence: it finishes after its own 0.25 s, and the
    // sequence's length stays 1 s.
    s.Append(late);
    EXPECT_TRUE(tw.log().Contains("the sequence has already started"));
    Seconds(0.25f);
    EXPECT_EQ(b->localScale().x, 2.0f);  // it ran on its own
    EXPECT_EQ(s.Duration(), 1.0f);
}

TEST_F(Sequences, RelativeStepsOverlapAsTheyWereLaidOut) {
    // Four relative scale steps of 0.25 s starting 0.15 s apart, as a wobble does.
    a->SetLocalScale(Vector3::one());
    Sequence s = Tweens::Sequence(a);
    s.Insert(0.0f, Tweens::Scale(a, Vector3(0, -0.02f, 0), 0.25f).SetRelative().SetEase(Ease::Linear))
        .Insert(0.15f, Tweens::Scale(a, Vector3(0.02f, 0, 0), 0.25f).SetRelative().SetEase(Ease::Linear))
        .Insert(0.3f, Tweens::Scale(a, Vector3(0, 0.02f, 0), 0.25f).SetRelative().SetEase(Ease::Linear))
        .Insert(0.45f, Tweens::Scale(a, Vector3(-0.02f, 0, 0), 0.25f).SetRelative().SetEase(Ease::Linear));
    EXPECT_NEAR(s.Duration(), 0.7f, 1e-6);
    // Only the first step is active at 0.125 s, as the second starts at 0.15 s. It is half done,
    // so y is 0.99.
    Seconds(0.125f);
    EXPECT_NEAR(a->localScale().y, 1.0f - 0.02f * 0.5f, 1e-5);
    Seconds(1.0f);
    EXPECT_FALSE(s);
    // The steps cancel out on paper, but they overlap on one scale, so the check allows an error
    // of one step (0.02).
    EXPECT_NEAR(a->localScale().x, 1.0f, 0.021f);
    EXPECT_NEAR(a->localScale().y, 1.0f, 0.021f);
}

}  // namespace
