// The replaceable log functions and the silent facade.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "game/core/EventDispatcher.h"
#include "game/settings_tools/FDebug.h"
#include "game/settings_tools/Log.h"

namespace zandrove {
namespace {

// The replacement must last no longer than its world. The first half proves it takes the
// dispatcher's errors, the second that a new world has undone it.
TEST(LogFacades, AReplacedErrorFunctionHearsTheDispatchersErrorsAndANewWorldBindsTheEngineAgain) {
    // Declared outside the inner block because the lambda keeps a reference to it and the last
    // check reads it after that world is gone.
    std::vector<std::string> heard;
    {
        engine::World world;
        engine::LogCapture log;
        Log::Error = [&](std::string_view text) { heard.emplace_back(text); };
        EventDispatcher dispatcher;
        dispatcher.AttachDispatcherNow(nullptr);
        dispatcher.DetachListenerNow(nullptr, 0);
        // One error each for the null attach and the null detach.
        EXPECT_EQ(heard.size(), 2u);
        EXPECT_TRUE(log.Errors().empty());  // nothing reached the engine's log
    }
    engine::World fresh;
    engine::LogCapture log;
    // Taken as a baseline, so the test asks for a rise of one and not for an absolute count.
    const int breaks = engine::Debug::BreakCount();
    Log::Debug.get()("info line");
    Log::Warn.get()("warning line");
    Log::Error.get()("error line");
    Log::Break.get()();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "info line"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "warning line"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "error line"));
    EXPECT_EQ(engine::Debug::BreakCount(), breaks + 1);
    // Still two, so "error line" went to the engine and not to the old lambda.
    EXPECT_EQ(heard.size(), 2u);
}

TEST(LogFacades, TheSilentFacadeWritesNothing) {
    engine::LogCapture log;
    FDebug::Log("a");
    FDebug::LogWarning("b");
    FDebug::LogError("c");
    FDebug::LogForDebug("d");
    FDebug::Trace("rtx", engine::Color::white(), "e");
    FDebug::Trace("rtx", engine::Color::white(), "{0}", {"f"});
    FDebug::KelvaroTrace({"g"}, engine::Color::white());
    // Must return even though the condition is false, or the check below would not be reached.
    FDebug::Assert(false);
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace zandrove
