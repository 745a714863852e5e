/*
 * Fills the static server roots and the version number when the loading scene wakes, and builds
 * download addresses from them afterwards. Configure copies the roots from the settings, and Awake
 * calls it only if that has not happened yet. The target channel then decides between release and
 * test servers each time a path is asked for.
 */
#include "game/core/LoadingControl.h"

#include <string>

#include "engine/log/Debug.h"
#include "engine/render/Screen.h"
#include "engine/text/NumberParse.h"
#include "game/core/ServerSettings.h"
#include "game/services/CxInterface.h"

namespace zandrove {

engine::WorldStatic<float> LoadingControl::LocalVersionValue{0.0f};
engine::WorldStatic<bool> LoadingControl::LocalVersionKnown{false};

namespace {

// Only the start of the name counts, so whatever follows the prefix does not matter.
bool IsReleaseChannel(const std::string& channel) {
    return channel.starts_with("aos_mv_") || channel.starts_with("ios_mv_");
}

std::string ChooseServer(const std::string& release, const std::string& test) {
    if (IsReleaseChannel(CxInterface::TargetChannel())) {
        engine::Debug::Log("配置文件服务器:外网" + release);
        return release;
    }
    engine::Debug::Log("配置文件服务器:内网" + test);
    return test;
}

}  // namespace

void LoadingControl::Configure(const ServerSettings& settings) {
    myCos = settings.myCos;
    zuvCos = settings.zuvCos;
    ActivityCosPath = settings.zuvCos;
    ServerPath = settings.ServerPath;
    TestServerPath = settings.TestServerPath;
    ServerPathVer = settings.ServerPathVer;
    TestServerPathVer = settings.TestServerPathVer;
    extconfigUrl = settings.extconfigUrl;
}

void LoadingControl::Awake() {
    // An empty content root is the sign that nobody has configured the roots; those set earlier by
    // the scene are kept.
    if (zuvCos.get().empty()) Configure(ServerSettings::Get());
    engine::Debug::Log("channel:" + CxInterface::ChannelName());
    std::string versionName = CxInterface::AppVersionName();
    engine::Debug::Log("versionCode:" + versionName);
    height = engine::Screen::height();
    width = engine::Screen::width();
    // Kept apart from the value because 0 is ambiguous: "1.0.0" gives a known 0, "1.0.beta" an
    // unknown one.
    LocalVersionKnown = TryParseVersionValue(versionName).has_value();
    LocalVersionValue = ParseVersionValue(versionName);
}

std::optional<float> LoadingControl::TryParseVersionValue(std::string_view versionName) {
    // For "1.0.35" the last dot is at index 3, so the part from index 4, "35", is parsed. The
    // parts before it play no role.
    size_t dot = versionName.rfind('.');
    std::string_view last = dot == std::string_view::npos ? versionName : versionName.substr(dot + 1);
    float value = 0.0f;
    if (!engine::TryParseFloat(last, value)) return std::nullopt;
    return value;
}

float LoadingControl::ParseVersionValue(std::string_view versionName) {
    std::optional<float> value = TryParseVersionValue(versionName);
    if (!value) {
        engine::Debug::LogWarning("LoadingControl: version name \"" + std::string(versionName) +
                                  "\" does not end in a number; version number 0");
        return 0.0f;
    }
    return *value;
}

std::string LoadingControl::GetCosUrl(std::string_view language, std::string_view abTest) {
    // Drops any other root set in the meantime, so the result always starts at the content server.
    ActivityCosPath = zuvCos.get();
    // No "/" is put after the root, which must already end in one; the result itself ends without
    // one.
    return ActivityCosPath.get() + CxInterface::TargetChannel() + "/" + std::string(language) + "/" +
           std::string(abTest);
}

std::string LoadingControl::GetServerPath() { return ChooseServer(ServerPath.get(), TestServerPath.get()); }

// Follows the same channel rule as GetServerPath, so both servers come from the same side.
std::string LoadingControl::GetVerServerPath() {
    return ChooseServer(ServerPathVer.get(), TestServerPathVer.get());
}

}  // namespace zandrove
