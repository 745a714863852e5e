/*
 * Tests the two helpers behind simulated answers. FrameQueue holds callbacks until a frame end of
 * its world: After counts real seconds, AfterFrames counts frames, and nothing runs inside the
 * call that queues it. The tests step the world by hand and compare the frame numbers noted by the
 * callbacks. CallLog keeps the latest records up to a cap, while its counts go on over the whole
 * run until Clear.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/time/Time.h"
#include "platform/device/CallLog.h"
#include "platform/device/FrameQueue.h"
#include "testing/TestWorld.h"

using platform::FrameQueue;

namespace {

// The order of the members matters: queue is built from the world in t, so t must come first and
// is destroyed last.
struct Fixture : ::testing::Test {
    engine::TestWorld t;
    FrameQueue queue{&t.world()};
    std::vector<std::string> seen;
    // The frame number is read when the callback runs, not when it is queued, so "a@1" means
    // delivered in frame 1. The text is copied into the callback.
    auto Note(std::string what) {
        return [this, what] { seen.push_back(what + "@" + std::to_string(t->time().frameCount)); };
    }
};

TEST_F(Fixture, NothingRunsInsideTheCallAnAnswerWaitsForAFrameEnd) {
    queue.After(0.0, Note("between"));
    EXPECT_TRUE(seen.empty());
    // Queued during a frame (here from a frame-end hook that runs first), a zero delay is that
    // frame's end; queued between frames, the next frame's end.
    t->AddPhaseHook(engine::Phase::Input, this, [this] {
        // Queued during the Input phase of frame 2, this must still be delivered at the end of
        // frame 2. "between" was queued before frame 1 and comes at the end of that one.
        if (t->time().frameCount == 2) queue.After(0.0, Note("inFrame"));
    });
    t.Step(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"between@1", "inFrame@2"}));
}

TEST_F(Fixture, DelaysAreRealTimeAndIgnoreTheTimeScale) {
    // With the scale at 0 game time stands still, so a delay measured in game time would never be
    // over.
    engine::Time::setTimeScale(0.0f);
    queue.After(0.5, Note("half"));
    // 29 steps make 29/60, about 0.483 s, which is short of 0.5. The 30th step reaches it.
    t.Step(29, 1.0f / 60.0f);
    EXPECT_TRUE(seen.empty());
    t.Step(1, 1.0f / 60.0f);
    EXPECT_EQ(seen, (std::vector<std::string>{"half@30"}));
}

TEST_F(Fixture, AnswersQueuedWhileDeliveringWaitForTheNextFrameEnd) {
    queue.After(0.0, [this] {
        seen.push_back("first");
        // The inner callback is due at once, yet it must wait for frame 2. Otherwise a callback
        // that queues itself again would keep one delivery going forever.
        queue.After(0.0, [this] { seen.push_back("second@" + std::to_string(t->time().frameCount)); });
    });
    t.Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"first"}));
    t.Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "second@2"}));
}

TEST_F(Fixture, DueAnswersRunInDueOrderThenInQueueOrder) {
    queue.After(0.2, Note("b"));
    queue.After(0.1, Note("a"));
    queue.After(0.2, Note("c"));
    // Queued before frame 1, a zero delay would land at the end of frame 1. Three frames more make
    // it frame 4, whatever the length of the steps.
    queue.AfterFrames(3, Note("frames"));
    // One step of 0.5 s passes the 0.1 and both 0.2 delays together. "a" comes first by its due
    // time, then "b" before "c" because it was queued earlier.
    t.Step(1, 0.5f);
    t.Step(2, 0.5f);
    EXPECT_EQ(seen.size(), 3u);
    t.Step(1, 0.5f);
    EXPECT_EQ(seen, (std::vector<std::string>{"a@1", "b@1", "c@1", "frames@4"}));
}

TEST_F(Fixture, AnAnswerMayClearTheQueue) {
    queue.After(0.0, [this] {
        seen.push_back("clear");
        // Both callbacks are due at the same frame end, so Clear has to take effect in the middle
        // of a delivery. The second step shows that "dropped" was not merely postponed.
        queue.Clear();
    });
    queue.After(0.0, Note("dropped"));
    t.Step(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"clear"}));
}

TEST(FrameQueueLifetime, AQueueGoneBeforeItsWorldLeavesNoHookBehind) {
    engine::TestWorld t;
    bool ran = false;
    {
        // The queue dies at the end of this block while the world lives on. A hook left in the
        // world would call into a destroyed object on the next step.
        FrameQueue queue(&t.world());
        queue.After(0.0, [&] { ran = true; });
    }
    t.Step(2);
    EXPECT_FALSE(ran);
    // Without a world there is no frame end to wait for, so After keeps nothing and pending()
    // stays 0.
    FrameQueue detached(nullptr);
    detached.After(0.0, [&] { ran = true; });
    EXPECT_EQ(detached.pending(), 0u);
}

TEST(CallLog, KeepsCountsForTheWholeRunWhileDroppingTheOldestRecords) {
    // Six calls go into a log with a cap of 3, so the three oldest "Vibrate" records are dropped
    // and those with "3" and "4" remain before "Cancel".
    platform::CallLog log(nullptr, 3);
    for (int i = 0; i < 5; ++i) log.Record("Vibrate", {std::to_string(i)});
    log.Record("Cancel");
    EXPECT_EQ(log.Count("Vibrate"), 5);
    EXPECT_EQ(log.records().size(), 3u);
    EXPECT_EQ(log.Methods(), (std::vector<std::string>{"Vibrate", "Vibrate", "Cancel"}));
    EXPECT_EQ(log.Last("Vibrate")->args, (std::vector<std::string>{"4"}));
    EXPECT_EQ(log.Last("Nothing"), nullptr);
}

// Far past the cap, with texts of every length (empty, short, longer than a small string keeps
// inline): the kept records read back exactly as they were recorded, whatever was dropped and
// moved in the log's buffers on the way.
TEST(CallLog, KeptRecordsReadBackAsRecordedLongAfterTheCapIsPassed) {
    platform::CallLog log(nullptr, 7);
    auto ArgsOf = [](int i) {
        // The first text is 0, 9, 18, 27 or 36 characters long. For i = 499 it is 36 times 'f',
        // since 499 % 5 = 4 and 499 % 26 = 5.
        return std::vector<std::string>{std::string(static_cast<size_t>(i % 5) * 9, char('a' + i % 26)), "",
                                        std::to_string(i)};
    };
    for (int i = 0; i < 500; ++i) {
        const std::vector<std::string> args = ArgsOf(i);
        // Odd calls pass a vector and a long method name, even ones a braced list and a short
        // name, so both ways of recording are mixed in one log.
        if (i % 2)
            log.Record("com.example.SomeLongClassName.Method" + std::to_string(i % 3), args);
        else
            log.Record("Load", {args[0], args[1], args[2]});
    }
    ASSERT_EQ(log.records().size(), 7u);
    EXPECT_EQ(log.total(), 500u);
    // With 500 records and a cap of 7 the oldest one kept is 500 - 7 = 493, at index 0.
    for (int i = 493; i < 500; ++i) {
        const platform::CallRecord& r = log.records()[static_cast<size_t>(i - 493)];
        EXPECT_EQ(r.method, i % 2 ? "com.example.SomeLongClassName.Method" + std::to_string(i % 3) : "Load");
        EXPECT_EQ(r.args, ArgsOf(i));
    }
    log.Record("Cancel");
    EXPECT_EQ(log.Methods().back(), "Cancel");
    EXPECT_TRUE(log.Last("Cancel")->args.empty());
}

// A record read once stays the same object while later calls come, until the cap drops it.
TEST(CallLog, ARecordReadStaysValidWhileLaterCallsComeUntilItIsDropped) {
    platform::CallLog log(nullptr, 4);
    log.Record("Show", {"placement-with-a-long-name", "1"});
    // "Show" and the three calls after it fill the cap of 4 exactly, so the pointer must still
    // hold. The fourth "IsReady" drops the record, and first must not be read after that.
    const platform::CallRecord* first = log.Last("Show");
    for (int i = 0; i < 3; ++i) log.Record("IsReady", {std::to_string(i)});
    EXPECT_EQ(log.Find("Show").front(), first);
    EXPECT_EQ(first->args, (std::vector<std::string>{"placement-with-a-long-name", "1"}));
    log.Record("IsReady", {"3"});
    EXPECT_EQ(log.Last("Show"), nullptr);
    EXPECT_EQ(log.Count("Show"), 1);
    // Dropping a record left its count at 1; Clear removes the records and resets the counts too.
    log.Clear();
    EXPECT_TRUE(log.records().empty());
    EXPECT_EQ(log.Count("IsReady"), 0);
}

}  // namespace
