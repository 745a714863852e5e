// Golden layouts: the full text dump of a track built from a fixed seed, one file per level, for
// the kinds of track the builder makes (hand-made, random, reward, stuck point, rainbow, forced
// ramp, hazards, crossings and one level of each later map). A change that moves a single coin
// shows up as a diff of the file. ZANDROVE_UPDATE_GOLDEN=1 writes the files afresh.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/game/race/TrackFixture.h"

namespace zandrove {
namespace {

struct GoldenCase {
    int level;
    const char* what;
    bool showRainbow = false;
};

std::filesystem::path GoldenFile(int level) {
    return std::filesystem::path(ZANDROVE_SOURCE_DIR) / "tests/game/race/golden" /
           ("track_level_" + std::to_string(level) + ".txt");
}

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class TrackGolden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(TrackGolden, TheLayoutFromAFixedSeedIsTheRecordedOne) {
    const GoldenCase& c = GetParam();
    testing::Track t(777);
    t.data().IsShowRainbow = c.showRainbow ? 1 : 0;
    t.Build(c.level);
    const std::string dump = std::string("# ") + c.what + "\n" + t.Dump();
    const std::filesystem::path file = GoldenFile(c.level);
    if (const char* update = std::getenv("ZANDROVE_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        std::ofstream(file, std::ios::binary) << dump;
        GTEST_SKIP() << "wrote " << file;
    }
    ASSERT_TRUE(std::filesystem::exists(file)) << file;
    EXPECT_EQ(dump, ReadAll(file));
    EXPECT_EQ(t.missing(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, TrackGolden,
    ::testing::Values(GoldenCase{1, "hand-made layout"}, GoldenCase{2, "hand-made layout"},
                      GoldenCase{3, "random layout"}, GoldenCase{4, "reward level: gold rows"},
                      GoldenCase{10, "stuck point 150: three boards, no final one"},
                      GoldenCase{30, "stuck point 173: three boards and a final one"},
                      GoldenCase{13, "always offered a ramp: ramp and trial", true},
                      GoldenCase{18, "the level that must have a ramp: 16002"}, GoldenCase{21, "dung"},
                      GoldenCase{31, "train crossings"}, GoldenCase{43, "Kyoto: pandas"},
                      GoldenCase{52, "Ice Lake: snowmen"}, GoldenCase{63, "Manhattan: well lids"},
                      GoldenCase{72, "Desert: tornadoes"}),
    [](const ::testing::TestParamInfo<GoldenCase>& info) {
        return "Level" + std::to_string(info.param.level);
    });

}  // namespace
}  // namespace zandrove
