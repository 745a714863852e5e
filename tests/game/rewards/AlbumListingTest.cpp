// The album's order: newest first by creation time, ties by the later name (the names carry the
// game clock's second); the trim keeps the newest.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "game/rewards/ScreenCapture.h"
#include "platform/files/FileSystem.h"
#include "testing/TestWorld.h"

namespace zandrove {
namespace {

std::vector<std::string> Names(const std::vector<ScreenCapture::AlbumFile>& files) {
    std::vector<std::string> names;
    for (const auto& f : files) names.push_back(f.name);
    return names;
}

TEST(AlbumListing, NewestComeFirstAndFilesOfOneInstantGoLaterNameFirst) {
    const std::vector<ScreenCapture::AlbumFile> files = {{"a", 5}, {"b", 9}, {"c", 5}, {"d", 1}, {"e", 9}};
    EXPECT_EQ(Names(ScreenCapture::NewestFirst(files)), (std::vector<std::string>{"e", "b", "c", "a", "d"}));
    EXPECT_TRUE(ScreenCapture::NewestFirst({}).empty());
}

TEST(AlbumListing, TheTrimKeepsTheNewestFilesOfARealFolder) {
    engine::TestWorld tw;
    const std::filesystem::path folder = tw.dataDir() / "album";
    ASSERT_TRUE(platform::FileSystem::MakeDirectory(folder).ok);
    // Written in this order; the names sort the other way round.
    const std::vector<std::string> written = {"z.hex", "y.hex", "x.hex", "w.hex"};
    int64_t last = 0;
    for (const std::string& name : written) {
        ASSERT_TRUE(platform::FileSystem::WriteAtomic(folder / name, std::string_view("png")).ok);
        const auto created = platform::FileSystem::CreationTime(folder / name);
        ASSERT_TRUE(created.ok) << created.error;
        EXPECT_GE(created.value, last);  // a later file is no older
        last = created.value;
        // Past the file system's clock tick (up to 10 ms on some kernels), so no two files tie.
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    EXPECT_EQ(Names(ScreenCapture::ListAlbum(folder.string())),
              (std::vector<std::string>{"w.hex", "x.hex", "y.hex", "z.hex"}));
    ASSERT_TRUE(ScreenCapture::TrimAlbum(folder.string(), 2));
    EXPECT_EQ(Names(ScreenCapture::ListAlbum(folder.string())), (std::vector<std::string>{"w.hex", "x.hex"}));
    EXPECT_FALSE(platform::FileSystem::CreationTime(folder / "z.hex").ok);
}

}  // namespace
}  // namespace zandrove
