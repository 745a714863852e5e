/*
 * Tests how the packaged, read-only game data is located. Resolve tries its candidates in a fixed
 * order: the option, the environment value, the share folder belonging to the executable, and the
 * source tree. The first one that is a folder wins, and the result also tells how it was found.
 * The fixture makes folders for all four, and each case takes some away to reach the next.
 */
#include "platform/files/DataRoot.h"

#include <gtest/gtest.h>

#include "engine/log/Debug.h"
#include "tests/platform/files/TempFolder.h"

namespace fs = std::filesystem;
using platform::DataRoot;

namespace {

class DataRootTest : public TempFolderTest {
  protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        // prefix/bin and prefix/share/zandrove form an installed layout: the data is found from
        // the place of the executable, two levels up and down into share.
        for (const char* folder : {"option", "env", "prefix/bin", "prefix/share/zandrove", "source/data"})
            fs::create_directories(dir_ / folder);
    }
    DataRoot::Candidates All() const {
        return {dir_ / "option", (dir_ / "env").string(), dir_ / "prefix/bin/zandrove", dir_ / "source/data"};
    }
};

TEST_F(DataRootTest, TheFirstCandidateThatIsAFolderWins) {
    struct Case {
        const char* name;
        // Edits a full set of candidates. The lambdas below capture nothing, which lets them
        // convert to this plain function pointer.
        void (*change)(DataRoot::Candidates&, const fs::path& dir);
        const char* folder;
        const char* how;
        // True where the option or the variable names a folder that is not there. One that is
        // unset or empty is passed over silently.
        bool warns;
    };
    const Case cases[] = {
        {"all present", [](auto&, auto&) {}, "option", "--data-root", false},
        {"no option", [](auto& c, auto&) { c.option.reset(); }, "env", "ZANDROVE_DATA", false},
        {"option missing", [](auto& c, auto& d) { c.option = d / "gone"; }, "env", "ZANDROVE_DATA", true},
        {"empty environment",
         [](auto& c, auto&) {
             c.option.reset();
             c.environment = "";
         },
         "prefix/share/zandrove", "installed", false},
        {"environment missing",
         [](auto& c, auto& d) {
             c.option.reset();
             c.environment = (d / "gone").string();
         },
         "prefix/share/zandrove", "installed", true},
        {"not installed",
         [](auto& c, auto& d) {
             c.option.reset();
             c.environment.reset();
             // There is no share/zandrove to be found from this build folder, so the search goes
             // on to the source tree, without a warning.
             c.executable = d / "source/build/app/zandrove";
         },
         "source/data", "source tree", false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        engine::LogCapture log;
        DataRoot::Candidates candidates = All();
        test.change(candidates, dir_);
        DataRoot::Found found = DataRoot::Resolve(candidates);
        EXPECT_EQ(found.folder, dir_ / test.folder);
        EXPECT_EQ(found.how, test.how);
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "no folder"), test.warns);
    }
}

TEST_F(DataRootTest, WithNothingFoundTheSourceTreeIsNamedAndTheGapLogged) {
    engine::LogCapture log;
    DataRoot::Found found = DataRoot::Resolve({std::nullopt, std::nullopt, dir_ / "nowhere/bin/zandrove",
                                               dir_ / "gone/data"});
    // The path is returned although no such folder exists, so a caller cannot tell failure from
    // the result alone; the logged error reports it.
    EXPECT_EQ(found.folder, dir_ / "gone/data");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no data folder found"));
}

TEST(DataRoot, ThisProcessFindsThePackagedData) {
    // Here the real candidates of the test process are used, so the result depends on where it
    // runs. The message shows which folder was picked.
    EXPECT_TRUE(fs::exists(DataRoot::Path("tables") / "basics.json")) << DataRoot::Folder();
    EXPECT_TRUE(fs::exists(DataRoot::Path("device") / "default.json"));
}

}  // namespace
