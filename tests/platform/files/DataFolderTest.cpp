/*
 * Tests how the folder for the player's data is chosen and how names are placed inside it. Resolve
 * takes the option first, then XDG_DATA_HOME, then HOME; it creates the chosen folder and refuses
 * what it cannot use. Variables come through a lookup function, so the table needs no change to
 * the real environment. Join then turns a relative name into a path below the folder, or refuses
 * it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "engine/log/Debug.h"
#include "platform/files/DataFolder.h"
#include "platform/files/FileSystem.h"
#include "tests/platform/files/TempFolder.h"

namespace fs = std::filesystem;
using platform::DataFolder;
using platform::FileError;

namespace {

class DataFolderTest : public TempFolderTest {
  protected:
    // "$" in a value stands for the temporary folder.
    std::string Expand(std::string value) const {
        // Only a leading "$" is replaced. Relative and empty values pass unchanged, as some rows
        // depend on them staying that way.
        if (!value.empty() && value[0] == '$') value = dir_.string() + value.substr(1);
        return value;
    }
};

// nullopt means not set, while "" means set but empty, and the two differ: an empty option is an
// error, an absent one leads on to XDG_DATA_HOME. Where expected is given, errorFragment is not
// looked at.
struct ResolveCase {
    const char* name;
    std::optional<std::string> option;
    std::optional<std::string> xdg;
    std::optional<std::string> home;
    const char* expected;  // "$..." path, or nullptr when an error is expected
    const char* errorFragment;
};

TEST_F(DataFolderTest, ResolutionTable) {
    const ResolveCase cases[] = {
        {"option wins over everything", "$/opt", "$/xdg", "$/home", "$/opt", nullptr},
        {"option is used as given, normalised", "$/opt/./deep/", std::nullopt, "$/home", "$/opt/deep",
         nullptr},
        {"empty option is an error", "", "$/xdg", "$/home", nullptr, "--data-dir"},
        {"relative option is an error", "data", "$/xdg", "$/home", nullptr, "--data-dir"},
        {"XDG when set", std::nullopt, "$/xdg", "$/home", "$/xdg/zandrove", nullptr},
        {"relative XDG is ignored", std::nullopt, "xdg", "$/home", "$/home/.local/share/zandrove", nullptr},
        {"empty XDG is ignored", std::nullopt, "", "$/home", "$/home/.local/share/zandrove", nullptr},
        {"HOME when XDG is unset", std::nullopt, std::nullopt, "$/home", "$/home/.local/share/zandrove",
         nullptr},
        {"no HOME", std::nullopt, std::nullopt, std::nullopt, nullptr, "HOME"},
        {"empty HOME", std::nullopt, "rel", "", nullptr, "HOME"},
        {"relative HOME", std::nullopt, std::nullopt, "home", nullptr, "HOME"},
    };
    for (const ResolveCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::map<std::string, std::optional<std::string>> env{
            {"XDG_DATA_HOME", c.xdg ? std::optional(Expand(*c.xdg)) : std::nullopt},
            {"HOME", c.home ? std::optional(Expand(*c.home)) : std::nullopt}};
        // Stands in for the environment: a name outside the map counts as unset. It captures env
        // by reference, so it must not be used after this pass of the loop.
        auto lookup = [&](const char* name) { return env.count(name) ? env[name] : std::nullopt; };
        std::optional<std::string> option = c.option ? std::optional(Expand(*c.option)) : std::nullopt;

        engine::LogCapture capture;
        auto result = DataFolder::Resolve(option, lookup);
        if (c.expected) {
            ASSERT_TRUE(result.ok) << result.error;
            // Paths are compared element by element, so a "." or a trailing slash left in the
            // result would fail the "$/opt/./deep/" row.
            EXPECT_EQ(result.value, fs::path(Expand(c.expected)));
            EXPECT_TRUE(result.value.is_absolute());
            // The folder did not exist before the call, so Resolve itself must have made it, with
            // access for the owner alone.
            EXPECT_TRUE(fs::is_directory(result.value));
            EXPECT_EQ(fs::status(result.value).permissions(), fs::perms::owner_all);
        } else {
            EXPECT_FALSE(result.ok);
            EXPECT_EQ(result.code, FileError::Refused);
            EXPECT_NE(result.error.find(c.errorFragment), std::string::npos) << result.error;
        }
        // A warning is due only when a relative value was really considered. "xdg" and "rel" warn,
        // even though the "rel" row then fails over HOME; "" does not warn, and a given option
        // means the variable is not considered.
        const bool relativeXdg = !c.option && c.xdg && !c.xdg->empty() && (*c.xdg)[0] != '$';
        EXPECT_EQ(capture.Contains(engine::LogLevel::Warning, "XDG_DATA_HOME"), relativeXdg);
        // The next row must start without these folders, or it could pass on a folder created for
        // this one.
        fs::remove_all(dir_ / "opt");
        fs::remove_all(dir_ / "xdg");
        fs::remove_all(dir_ / "home");
    }
}

TEST_F(DataFolderTest, ExistingFolderKeepsItsModeAndAFileInTheWayIsAnError) {
    fs::create_directories(dir_ / "kept");
    // Mode 0750 differs from the 0700 a new folder gets, so a Resolve that reset the mode of an
    // existing folder would be noticed.
    fs::permissions(dir_ / "kept", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    // This lookup reports every variable as unset, which leaves the option as the only source.
    auto kept = DataFolder::Resolve((dir_ / "kept").string(), [](const char*) { return std::nullopt; });
    ASSERT_TRUE(kept.ok) << kept.error;
    EXPECT_EQ(fs::status(kept.value).permissions(),
              fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);

    // A regular file stands where the folder should be. Resolve must report it, and the error must
    // name the path.
    ASSERT_TRUE(platform::FileSystem::WriteAtomic(dir_ / "file", std::string_view("x")));
    auto blocked = DataFolder::Resolve((dir_ / "file").string(), [](const char*) { return std::nullopt; });
    EXPECT_FALSE(blocked.ok);
    EXPECT_NE(blocked.error.find("file"), std::string::npos) << blocked.error;
}

TEST_F(DataFolderTest, ResolveReadsTheProcessEnvironment) {
    // Only the option path, which needs no environment change.
    auto result = DataFolder::Resolve((dir_ / "env").string());
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.value, dir_ / "env");
}

TEST(DataFolderJoin, KeepsNamesInsideTheDataFolder) {
    const fs::path base = "/data/zandrove";
    // Only a whole component ".." climbs, so "..." and "..a" are ordinary names. Single dots,
    // doubled slashes and a trailing slash disappear: "./a//b/" becomes a/b.
    const std::pair<std::string_view, const char*> accepted[] = {
        {"prefs.sqlite", "/data/zandrove/prefs.sqlite"},
        {"ABData/tablebundle", "/data/zandrove/ABData/tablebundle"},
        {"./a//b/", "/data/zandrove/a/b"},
        {"...", "/data/zandrove/..."},
        {"..a/b..", "/data/zandrove/..a/b.."},
        {"图片/截图.png", "/data/zandrove/图片/截图.png"},
    };
    for (auto [name, expected] : accepted) {
        auto joined = DataFolder::Join(base, name);
        ASSERT_TRUE(joined.ok) << name << ": " << joined.error;
        EXPECT_EQ(joined.value, fs::path(expected));
    }
    // "a/.." and "./." do not leave the folder but name the folder itself, which is no name inside
    // it. The last entry needs its explicit length of 10: without it the view would end at the NUL
    // and hold only "a".
    const std::string_view refused[] = {
        "", "/etc/passwd", "..", "../x", "a/../../x", "a/..", "./.", std::string_view("a\0/../../x", 10)};
    for (std::string_view name : refused) {
        auto joined = DataFolder::Join(base, name);
        EXPECT_FALSE(joined.ok) << name;
        EXPECT_EQ(joined.code, FileError::Refused) << name;
        EXPECT_FALSE(joined.error.empty());
    }
}

}  // namespace
