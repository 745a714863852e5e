#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/time/Time.h"
#include "platform/device/CallLog.h"
#include "platform/device/FrameQueue.h"
#include "testing/TestWorld.h"

using platform::FrameQueue;

namespace {

struct Fixture : ::testing::Test {
    engine::TestWorld t;
    FrameQueue queue{&t.world()};
    std::vector<std::string> seen;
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
        if (t->time().frameCount == 2) queue.After(0.0, Note("inFrame"));
    });
    t.Step(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"between@1", "inFrame@2"}));
}

TEST_F(Fixture, DelaysAreRealTimeAndIgnoreTheTimeScale) {
    engine::Time::setTimeScale(0.0f);
    queue.After(0.5, Note("half"));
    t.Step(29, 1.0f / 60.0f);
    EXPECT_TRUE(seen.empty());
    t.Step(1, 1.0f / 60.0f);
    EXPECT_EQ(seen, (std::vector<std::string>{"half@30"}));
}

TEST_F(Fixture, AnswersQueuedWhileDeliveringWaitForTheNextFrameEnd) {
    queue.After(0.0, [this] {
        seen.push_back("first");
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
    queue.AfterFrames(3, Note("frames"));
    t.Step(1, 0.5f);
    t.Step(2, 0.5f);
    EXPECT_EQ(seen.size(), 3u);
    t.Step(1, 0.5f);
    EXPECT_EQ(seen, (std::vector<std::string>{"a@1", "b@1", "c@1", "frames@4"}));
}

TEST_F(Fixture, AnAnswerMayClearTheQueue) {
    queue.After(0.0, [this] {
        seen.push_back("clear");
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
        FrameQueue queue(&t.world());
        queue.After(0.0, [&] { ran = true; });
    }
    t.Step(2);
    EXPECT_FALSE(ran);
    FrameQueue detached(nullptr);
    detached.After(0.0, [&] { ran = true; });
    EXPECT_EQ(detached.pending(), 0u);
}

TEST(CallLog, KeepsCountsForTheWholeRunWhileDroppingTheOldestRecords) {
    platform::CallLog log(nullptr, 3);
    for (int i = 0; i < 5; ++i) log.Record("Vibrate", {std::to_string(i)});
    log.Record("Cancel");
    EXPECT_EQ(log.Count("Vibrate"), 5);
    EXPECT_EQ(log.records().size(), 3u);
    EXPECT_EQ(log.Methods(), (std::vector<std::string>{"Vibrate", "Vibrate", "Cancel"}));
    EXPECT_EQ(log.Last("Vibrate")->args, (std::vector<std::string>{"4"}));
    EXPECT_EQ(log.Last("Nothing"), nullptr);
}

}  // namespace
