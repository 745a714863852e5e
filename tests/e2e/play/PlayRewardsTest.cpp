// The rewards of the results pages in a play session: a returning player at level 5 takes the
// first run's skin for free, the finish photos go into the album folder as PNG files of the screen,
// and the spin wheel of level 7 is played for ads until its skin.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "platform/files/FileSystem.h"
#include "platform/image/ImageCodec.h"
#include "platform/prefs/PrefsStore.h"
#include "tests/e2e/play/ReturningPlayer.h"
#include "tests/e2e/play/TranscriptCount.h"

namespace zandrove {
namespace {

std::vector<std::filesystem::path> AlbumFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    const std::filesystem::path album = folder / "ZandroveAlbum";
    if (!std::filesystem::exists(album)) return files;
    for (const auto& entry : std::filesystem::directory_iterator(album)) files.push_back(entry.path());
    return files;
}

using testing::Count;

TEST(PlayRewards, APlayerAtLevelFiveTakesTheFreeSkinSpinsTheWheelAndKeepsTheFinishPhotos) {
    testing::PlayFolder play("rewards");
    int code = 1;
    ASSERT_EQ((play.Play(600, code), code), 0);
    ASSERT_TRUE(play.MakeReturning());
    {
        auto store = platform::PrefsStore::OpenFile(play.folder);
        store->SetInt("CurrentLevel", 5);
        ASSERT_TRUE(store->Save());
    }
    play.options.races = 3;
    const std::string first = play.Play(3600, code);
    ASSERT_EQ(code, 0) << first;
    EXPECT_NE(first.find("Progress: 80% → 100%"), std::string::npos) << first;
    EXPECT_NE(first.find("Progress reward: Rider_Maverick (free)"), std::string::npos) << first;
    EXPECT_GE(Count(first, R"(Photo: \d{4}-\d\d-\d\d-\d\d-\d\d-\d\d\.hex \(album holds \d\))"), 1) << first;
    // Level 7's podium finish, when the bot gets there, opens the wheel, spun until its skin unless
    // the day's ads are spent: then the bot says no thanks, and its budget line names the spin.
    const int spunToTheSkin = Count(first, R"(Spin wheel \(level 7\): (\w+ x\d+, )*Rider_Drifter \(skin\))");
    const int declined = Count(first, R"(Spin wheel \(level 7\): [^\n]*; no thanks)");
    EXPECT_EQ(spunToTheSkin + declined, Count(first, R"(level 7 → 8)")) << first;
    if (declined > 0) EXPECT_EQ(Count(first, R"(Ad budget [-\d]+: (\d+) of \1 spent; declined: [^\n]*spin)"), 1) << first;
    const std::vector<std::filesystem::path> files = AlbumFiles(play.folder);
    ASSERT_FALSE(files.empty());
    EXPECT_NE(first.find("Album folder: …/ZandroveAlbum, " + std::to_string(files.size()) + " files, newest "),
              std::string::npos)
        << first;
    for (const auto& file : files) {
        EXPECT_TRUE(std::regex_match(file.filename().string(), std::regex(R"(\d{4}(-\d\d){5}\.hex)")));
        const auto bytes = platform::FileSystem::ReadAll(file, 64u << 20);
        ASSERT_TRUE(bytes.ok);
        const platform::ImageResult photo = platform::DecodeImage(bytes.value);
        ASSERT_TRUE(photo.ok()) << photo.error;
        // The screen as the graphics tier sets it, in the phone's proportions.
        EXPECT_GT(photo.value.width, 0);
        EXPECT_EQ(photo.value.width * 2340, photo.value.height * 1080);
        EXPECT_EQ(photo.value.format, engine::TextureFormat::RGB24);
    }

}

}  // namespace
}  // namespace zandrove
