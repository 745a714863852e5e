// The helpers that ask the phone and the engine about it: storage folders, network, screen and
// model.

#include <system_error>

#include "engine/log/Debug.h"
#include "engine/render/Application.h"
#include "engine/render/Screen.h"
#include "game/core/Util.h"
#include "game/core/Utility.h"
#include "platform/device/Device.h"
#include "platform/files/FileSystem.h"

namespace zandrove {

namespace fs = std::filesystem;

// The persistent data path comes first when it is set; the folder search is for Android alone. A
// found folder is returned with a closing "/", which GetAlbumDir relies on to append its name, and
// an empty string means none was found.
std::string Utility::GetDeviceInternalFilesDir() {
    const std::string& persistent = persistentDataPath.get();
    if (!persistent.empty()) return persistent + "/";
    if (engine::Application::platform() != engine::RuntimePlatform::Android) return {};
    // Older phones mount their storage in different places; the first that exists wins.
    static constexpr const char* kStorageFolders[] = {
        "/storage/emulated/0", "/storage/emmc", "/mnt/sdcard", "/storage/sdcard0",
        "/storage/sdcard1",    "/sdcard",       "/storage"};
    // "/storage" stands last because it is the parent of several other entries and would match
    // ahead of them.
    for (const char* folder : kStorageFolders) {
        std::error_code error;
        if (fs::exists(folder, error)) return std::string(folder) + "/";
    }
    return {};
}

std::string Utility::GetAlbumDir() { return GetDeviceInternalFilesDir() + kAlbumFolderName; }

// Creating the album first turns a missing one into an empty listing. Regular files directly
// inside are deleted while subfolders stay, and a failed deletion is logged without stopping the
// loop.
void Utility::ClearPhotos() {
    const fs::path album = GetAlbumDir();
    if (platform::FileResult made = platform::FileSystem::MakeDirectory(album); !made) {
        engine::Debug::LogWarning("ClearPhotos: " + made.error);
        return;
    }
    std::error_code error;
    for (fs::directory_iterator it(album, error), end; !error && it != end; it.increment(error)) {
        // A separate code keeps one unreadable entry from ending the loop, which stops on `error`.
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        if (platform::FileResult removed = platform::FileSystem::Delete(it->path()); !removed)
            engine::Debug::LogWarning("ClearPhotos: " + removed.error);
    }
    if (error)
        engine::Debug::LogWarning("ClearPhotos: cannot list " + album.string() + ": " + error.message());
}

bool Utility::IsInWifi() {
    return engine::Application::internetReachability() ==
           engine::NetworkReachability::ReachableViaLocalAreaNetwork;
}

bool Utility::IsInMobileNet() {
    return engine::Application::internetReachability() ==
           engine::NetworkReachability::ReachableViaCarrierDataNetwork;
}

bool Utility::IsIpadScreen() {
    if (engine::Screen::width() <= 0) return false;
    // Expects landscape sizes: 2048x1536 gives 0.75 and passes, 1920x1080 gives 0.5625 and does
    // not. The casts keep the division from truncating to 0.
    return static_cast<float>(engine::Screen::height()) / static_cast<float>(engine::Screen::width()) > 0.63f;
}

// An exact match on one identifier, so the Plus model of that generation gives false.
bool Util::IsIponhe6() { return platform::Device::Current().deviceModel() == "iPhone7,2"; }

}  // namespace zandrove
