/*
 * Checks the helpers whose answers depend on the phone: folder paths, album cleaning, network
 * state, device model and screen shape. Each test changes the simulated device's profile, the
 * engine's screen size or the static path fields of Utility and UGFileUtil, then calls a helper
 * and compares its answer. Those path fields are inputs, so a test assigns the ones it relies on
 * before its first call. File checks work inside the test world's data folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/Application.h"
#include "engine/render/Screen.h"
#include "game/core/UGFileUtil.h"
#include "game/core/Util.h"
#include "game/core/Utility.h"
#include "platform/device/SimulatedDevice.h"
#include "testing/TestWorld.h"

namespace zandrove {
namespace {

namespace fs = std::filesystem;
using Game::UGFileUtil;

// The helpers that ask the phone, on a simulated one the tests change.
class UtilityDeviceTest : public ::testing::Test {
  protected:
    // The profile belongs to the simulated device of this test's world. The reference is mutable,
    // so a changed field counts from the next query on, even in the middle of a test.
    platform::DeviceProfile& device() { return platform::SimulatedDevice::Of(tw.world()).mutableProfile(); }
    // The phone's platform, which the engine reads from the device.
    void SetPlatform(engine::RuntimePlatform platform) {
        // The profile holds the platform as text. Reading it back through Application proves that
        // the name maps to the same enum value; otherwise later path checks would run for another
        // platform.
        device().platform = std::string(platform::RuntimePlatformName(platform));
        ASSERT_EQ(engine::Application::platform(), platform);
    }
    void WriteFile(const fs::path& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }

    engine::TestWorld tw;
};

TEST_F(UtilityDeviceTest, AlbumDirFollowsThePersistentFolder) {
    Utility::persistentDataPath = tw.dataDir().string();
    EXPECT_EQ(Utility::GetDeviceInternalFilesDir(), tw.dataDir().string() + "/");
    EXPECT_EQ(Utility::GetAlbumDir(), tw.dataDir().string() + "/ZandroveAlbum");
    EXPECT_EQ(Utility::dirpath(), tw.dataDir().string() + "/Save");
}

// With no folder to build on, the album is a bare relative name, without a leading slash.
TEST_F(UtilityDeviceTest, AlbumDirWithoutAPersistentFolder) {
    Utility::persistentDataPath = "";
    SetPlatform(engine::RuntimePlatform::LinuxEditor);
    EXPECT_EQ(Utility::GetAlbumDir(), "ZandroveAlbum");

    SetPlatform(engine::RuntimePlatform::Android);
    // On Android the answer can depend on which storage folders exist. A machine that has one of
    // these cannot give the fallback, so the test skips there; the Linux editor check above has
    // already run.
    for (const char* folder : {"/storage/emulated/0", "/storage/emmc", "/mnt/sdcard", "/storage/sdcard0",
                               "/storage/sdcard1", "/sdcard", "/storage"}) {
        if (fs::exists(folder)) GTEST_SKIP() << folder << " exists on this machine";
    }
    EXPECT_EQ(Utility::GetAlbumDir(), "ZandroveAlbum");
}

TEST_F(UtilityDeviceTest, ClearPhotosEmptiesTheAlbumButKeepsFolders) {
    Utility::persistentDataPath = tw.dataDir().string();
    const fs::path album = Utility::GetAlbumDir();
    Utility::ClearPhotos();  // creates it
    ASSERT_TRUE(fs::is_directory(album));

    WriteFile(album / "a.png", "png");
    WriteFile(album / "b.jpg", "jpg");
    fs::create_directory(album / "keep");
    // A file one level down shows that clearing does not descend into subfolders.
    WriteFile(album / "keep" / "c.png", "png");
    Utility::ClearPhotos();
    EXPECT_FALSE(fs::exists(album / "a.png"));
    EXPECT_FALSE(fs::exists(album / "b.jpg"));
    EXPECT_TRUE(fs::exists(album / "keep" / "c.png"));
}

TEST_F(UtilityDeviceTest, DeviceQueries) {
    EXPECT_FALSE(Util::IsIponhe6());
    device().deviceModel = "iPhone7,2";
    EXPECT_TRUE(Util::IsIponhe6());

    EXPECT_TRUE(Utility::IsInWifi());
    EXPECT_FALSE(Utility::IsInMobileNet());
    device().internetReachability = "ReachableViaCarrierDataNetwork";
    EXPECT_FALSE(Utility::IsInWifi());
    EXPECT_TRUE(Utility::IsInMobileNet());
    // Without a network both queries are false, so neither can stand for the opposite of the
    // other.
    device().internetReachability = "NotReachable";
    EXPECT_FALSE(Utility::IsInWifi() || Utility::IsInMobileNet());

    // Height over width is 2340 / 1080 = 2.17 here and 1290 / 2048 = 0.6299 below; the tall
    // portrait screen answers true.
    engine::Screen::SetResolution(1080, 2340, true);
    EXPECT_TRUE(Utility::IsIpadScreen());
    engine::Screen::SetResolution(2048, 1290, true);  // 0.6299
    EXPECT_FALSE(Utility::IsIpadScreen());
}

TEST_F(UtilityDeviceTest, ResourceFoldersPerPlatform) {
    Utility::persistentDataPath = "/p";
    UGFileUtil::dataPath = "/app/Data";
    UGFileUtil::streamingAssetsPath = "/app/Data/StreamingAssets";
    EXPECT_EQ(UGFileUtil::LuaABFileName(), "gamescripts.ab");
    EXPECT_EQ(UGFileUtil::EditLuaPath(), "/app/Data/../GameScripts");

    SetPlatform(engine::RuntimePlatform::Android);
    EXPECT_EQ(UGFileUtil::ResPath_InApp(), "/app/Data/StreamingAssets");
    EXPECT_EQ(UGFileUtil::ResPath_InApp_WWW(), "/app/Data/StreamingAssets");
    EXPECT_EQ(UGFileUtil::ResPath_LoadFromFile_inApp(), "/app/Data!assets/");
    EXPECT_EQ(UGFileUtil::ResPath_OutApp(), "/p");
    EXPECT_EQ(UGFileUtil::ResPath_OutApp_WWW(), "file:///p/");
    EXPECT_EQ(UGFileUtil::LuaPath(), "/p/GameScripts");

    SetPlatform(engine::RuntimePlatform::IPhonePlayer);
    EXPECT_EQ(UGFileUtil::ResPath_InApp_WWW(), "file:///app/Data/StreamingAssets");
    EXPECT_EQ(UGFileUtil::ResPath_LoadFromFile_inApp(), "/app/Data/StreamingAssets");
    EXPECT_EQ(UGFileUtil::ResPath_LoadFromFile_outApp(), "/p");

    // In the editor the writable folder is built from dataPath, so the "/p" set above no longer
    // shows up in the results.
    SetPlatform(engine::RuntimePlatform::LinuxEditor);
    EXPECT_EQ(UGFileUtil::ResPath_InApp_WWW(), "file:///app/Data/StreamingAssets");
    EXPECT_EQ(UGFileUtil::ResPath_OutApp(), "/app/Data/../WritablePath/");
    EXPECT_EQ(UGFileUtil::ResPath_OutApp_WWW(), "/app/Data/../WritablePath/");
    EXPECT_EQ(UGFileUtil::LuaPath(), "/app/Data/../WritablePath/GameScripts");

    SetPlatform(engine::RuntimePlatform::OSXEditor);
    EXPECT_EQ(UGFileUtil::ResPath_OutApp_WWW(), "file:///app/Data/../WritablePath/");
}

}  // namespace
}  // namespace zandrove
