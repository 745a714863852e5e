// Where the start-up downloads from: the settings file and its defaults.

#include <gtest/gtest.h>

#include "game/core/ServerSettings.h"
#include "platform/files/FileSystem.h"
#include "testing/TestWorld.h"

namespace zandrove {
namespace {

// Loads the settings from the shipped file, from a missing or unusable one and from one with its
// own values, then compares the addresses and the log. The log tells the fallbacks apart: a
// missing file gives the defaults silently, while a file of the wrong shape gives the same
// defaults with a warning. A custom root is kept, with a slash added where it lacks one.
TEST(ServerSettings, TheShippedFilePointsAtTheSampleTree) {
    engine::LogCapture log;
    ServerSettings settings = ServerSettings::Load(ServerSettings::DefaultFile());
    EXPECT_EQ(settings.zuvCos, ServerSettings::SampleServerRoot());
    EXPECT_TRUE(settings.zuvCos.starts_with("file://"));
    EXPECT_TRUE(settings.zuvCos.ends_with("/data/server/"));
    EXPECT_EQ(settings.extconfigUrl, ServerSettings::SampleServerRoot() + "extconfig");
    EXPECT_TRUE(settings.ServerPath.ends_with("getabtest"));
    EXPECT_TRUE(settings.ServerPathVer.ends_with("getversion"));
    EXPECT_TRUE(log.Lines().empty());
}

TEST(ServerSettings, AMissingOrBrokenFileGivesTheDefaultsAndARootAlwaysEndsInASlash) {
    engine::TestWorld tw;
    const auto file = tw.dataDir() / "content_server.json";
    // This runs before anything is written to the file, because the next check needs a log that is
    // still empty.
    EXPECT_EQ(ServerSettings::Load(file).zuvCos, ServerSettings::SampleServerRoot());
    EXPECT_TRUE(tw.log().Lines().empty());

    // An array is valid JSON but has no named fields, so the whole file is set aside, not just one
    // value.
    ASSERT_TRUE(platform::FileSystem::WriteAtomic(file, std::string_view("[1, 2]")));
    EXPECT_EQ(ServerSettings::Load(file).zuvCos, ServerSettings::SampleServerRoot());
    EXPECT_TRUE(tw.log().Contains(engine::LogLevel::Warning, "using the defaults"));

    ASSERT_TRUE(platform::FileSystem::WriteAtomic(
        file, std::string_view(
                  R"({"zuvCos": "https://cdn.example.com/zandrove", "extconfigUrl": "https://ads/x"})")));
    ServerSettings settings = ServerSettings::Load(file);
    EXPECT_EQ(settings.zuvCos, "https://cdn.example.com/zandrove/");
    EXPECT_EQ(settings.extconfigUrl, "https://ads/x");
    EXPECT_TRUE(tw.log().Contains(engine::LogLevel::Warning, "does not end in \"/\""));

    // The setter follows the same slash rule as Load.
    settings.SetContentServer("http://127.0.0.1:8080");
    EXPECT_EQ(settings.zuvCos, "http://127.0.0.1:8080/");
}

}  // namespace
}  // namespace zandrove
