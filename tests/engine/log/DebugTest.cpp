#include <gtest/gtest.h>

#include "engine/log/Debug.h"

using engine::Debug;
using engine::LogCapture;
using engine::LogLevel;

TEST(Debug, CaptureSeesEveryLevelInOrderAndStopsWhenGone) {
    std::vector<std::string> outer;
    {
        LogCapture capture;
        Debug::Log("one");
        Debug::LogWarning("two");
        Debug::LogError("three");
        ASSERT_EQ(capture.Lines().size(), 3u);
        EXPECT_EQ(capture.Lines()[1].level, LogLevel::Warning);
        EXPECT_EQ(capture.Errors(), std::vector<std::string>{"three"});
        EXPECT_TRUE(capture.Contains(LogLevel::Info, "one"));
        EXPECT_FALSE(capture.Contains(LogLevel::Error, "one"));
    }
    LogCapture later;
    Debug::Log("after");
    EXPECT_EQ(later.Count("after"), 1);
}

TEST(Debug, DisabledLogSendsNothing) {
    LogCapture capture;
    Debug::SetEnabled(false);
    Debug::LogError("hidden");
    Debug::SetEnabled(true);
    EXPECT_TRUE(capture.Lines().empty());
}

// A sink may log, add and remove sinks while a line goes out: the line still reaches every sink
// there was when it was written, a line logged from inside reaches them too, and the change holds
// from the next line on.
TEST(Debug, ASinkChangingTheSinksWhileALineGoesOutLeavesThatLineToTheSinksOfItsMoment) {
    std::vector<std::string> seenByRemoved, seenByAdded;
    const int removed = Debug::AddSink([&](LogLevel, std::string_view text) { seenByRemoved.emplace_back(text); });
    int added = 0;
    const int changer = Debug::AddSink([&](LogLevel, std::string_view text) {
        if (text != "outer") return;
        Debug::Log("inner");
        added = Debug::AddSink([&](LogLevel, std::string_view t) { seenByAdded.emplace_back(t); });
        Debug::RemoveSink(removed);
    });
    Debug::Log("outer");
    Debug::Log("next");
    Debug::RemoveSink(changer);
    Debug::RemoveSink(added);
    EXPECT_EQ(seenByRemoved, (std::vector<std::string>{"outer", "inner"}));
    EXPECT_EQ(seenByAdded, std::vector<std::string>{"next"});
}
