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
