// Where the resource framework loads from and writes to, per platform.

#include "engine/render/Application.h"
#include "engine/text/Strings.h"
#include "game/core/UGFileUtil.h"
#include "game/core/Utility.h"

namespace zandrove::Game {

namespace fs = std::filesystem;

engine::WorldStatic<std::string> UGFileUtil::dataPath;
engine::WorldStatic<std::string> UGFileUtil::streamingAssetsPath;

namespace {

bool IsMobile() { return engine::Application::isMobilePlatform(); }
bool IsAndroid() { return engine::Application::platform() == engine::RuntimePlatform::Android; }

// The platform's path join: the second part alone when it is absolute.
std::string Join(std::string_view base, std::string_view part) {
    // An absolute second part replaces the base, and "../" stays in the result because operator/
    // does not normalise.
    return (fs::path(base) / fs::path(part)).string();
}

// With a dataPath of "/game/Data" this gives "/game/Data/../WritablePath/", trailing slash
// included.
std::string WritablePath() { return Join(UGFileUtil::dataPath.get(), "../WritablePath/"); }

}  // namespace

std::string UGFileUtil::LuaABFileName() {
    return engine::Strings::ToLower(std::string(LuaFolderName) + AssetBundleExt);
}

std::string UGFileUtil::LuaPath() { return Join(ResPath_OutApp(), LuaFolderName); }

std::string UGFileUtil::EditLuaPath() { return Join(dataPath.get(), std::string("../") + LuaFolderName); }

std::string UGFileUtil::ResPath_InApp() { return streamingAssetsPath.get(); }

std::string UGFileUtil::ResPath_InApp_WWW() {
    if (IsAndroid()) return streamingAssetsPath.get();
    return "file://" + streamingAssetsPath.get();
}

std::string UGFileUtil::ResPath_LoadFromFile_inApp() {
    // The suffix is glued on without a separator, so "/a/base.apk" becomes "/a/base.apk!assets/".
    if (IsAndroid()) return dataPath.get() + "!assets/";
    return streamingAssetsPath.get();
}

std::string UGFileUtil::ResPath_OutApp() {
    // The desktop branch ends in "/", while the mobile one returns the stored folder as it is.
    // LuaPath copes with both because Join adds a separator only where one is missing.
    return IsMobile() ? Utility::persistentDataPath.get() : WritablePath();
}

std::string UGFileUtil::ResPath_LoadFromFile_outApp() { return ResPath_OutApp(); }

std::string UGFileUtil::ResPath_OutApp_WWW() {
    if (IsMobile()) return "file://" + Utility::persistentDataPath.get() + "/";
    const engine::RuntimePlatform platform = engine::Application::platform();
    const bool mac =
        platform == engine::RuntimePlatform::OSXEditor || platform == engine::RuntimePlatform::OSXPlayer;
    // Off mobile, only the two OSX platforms get the scheme; the rest receive the plain path.
    return mac ? "file://" + WritablePath() : WritablePath();
}

}  // namespace zandrove::Game
