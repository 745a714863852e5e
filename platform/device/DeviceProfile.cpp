/*
 * Builds the simulated phone's profile from JSON text and converts platform and reachability
 * values to and from their names. Load reads a file and passes its text to Parse, which lays the
 * JSON fields over a default-built profile and then runs Sanitize. The parsers return an empty
 * optional for an unknown name, and Sanitize relies on that to decide which strings go back to
 * their defaults. Failures are logged rather than thrown here, and the caller still gets a
 * profile.
 */
#include "platform/device/DeviceProfile.h"

#include <array>
#include <fstream>
#include <sstream>

#include "engine/json/JsonRecord.h"
#include "engine/log/Debug.h"
#include "platform/device/SystemLanguage.h"
#include "platform/files/DataRoot.h"

namespace platform {

namespace {

struct PlatformName {
    RuntimePlatform platform;
    std::string_view name;
};
// Searched in both directions, so each platform and each name appears once.
constexpr std::array<PlatformName, 8> kPlatforms = {{{RuntimePlatform::Android, "Android"},
                                                     {RuntimePlatform::IPhonePlayer, "IPhonePlayer"},
                                                     {RuntimePlatform::LinuxEditor, "LinuxEditor"},
                                                     {RuntimePlatform::OSXEditor, "OSXEditor"},
                                                     {RuntimePlatform::WindowsEditor, "WindowsEditor"},
                                                     {RuntimePlatform::OSXPlayer, "OSXPlayer"},
                                                     {RuntimePlatform::WindowsPlayer, "WindowsPlayer"},
                                                     {RuntimePlatform::LinuxPlayer, "LinuxPlayer"}}};
// The position is the enumerator's numeric value, so the order must follow NetworkReachability;
// both conversions below cast between the two.
constexpr std::array<std::string_view, 3> kReachability = {"NotReachable", "ReachableViaCarrierDataNetwork",
                                                           "ReachableViaLocalAreaNetwork"};

// Logs before assigning, because the message quotes the rejected value as well as the default that
// replaces it.
void KeepDefault(std::string_view context, std::string_view field, std::string& value, const std::string& def,
                 std::string_view why) {
    engine::Debug::LogWarning(std::string(context) + ": " + std::string(field) + " '" + value + "' " +
                              std::string(why) + "; keeping '" + def + "'");
    value = def;
}

}  // namespace

std::string_view RuntimePlatformName(RuntimePlatform platform) {
    for (const PlatformName& p : kPlatforms)
        if (p.platform == platform) return p.name;
    // A platform absent from the table is named Android, so that name does not parse back to the
    // same platform.
    return "Android";
}
std::optional<RuntimePlatform> ParseRuntimePlatform(std::string_view name) {
    // This alias is not in the table; without this test Sanitize would reject "Editor" and put
    // back "Android".
    if (name == "Editor") return RuntimePlatform::LinuxEditor;
    for (const PlatformName& p : kPlatforms)
        if (p.name == name) return p.platform;
    return std::nullopt;
}
std::string_view NetworkReachabilityName(NetworkReachability reachability) {
    // Indexes without a range check: the argument must be one of the enumerators 0 to 2.
    return kReachability[static_cast<size_t>(reachability)];
}
std::optional<NetworkReachability> ParseNetworkReachability(std::string_view name) {
    for (size_t i = 0; i < kReachability.size(); ++i)
        if (kReachability[i] == name) return static_cast<NetworkReachability>(i);
    return std::nullopt;
}

DeviceProfile DeviceProfile::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        engine::Debug::LogError("Device profile: cannot read '" + file.string() +
                                "'; using the built-in phone");
        return DeviceProfile{};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), "Device profile " + file.filename().string());
}

DeviceProfile DeviceProfile::Parse(std::string_view text, std::string_view context) {
    DeviceProfile profile;
    auto json = engine::json::ParseJson(text, context);
    if (!json) {
        engine::Debug::LogError(std::string(context) + ": not JSON; using the built-in phone");
        return profile;
    }
    if (!json->is_object()) {
        engine::Debug::LogError(std::string(context) + ": not a JSON object; using the built-in phone");
        return profile;
    }
    engine::json::Read(*json, profile, context);
    // Must follow Read, since it judges the values that came from the JSON.
    profile.Sanitize(context);
    return profile;
}

std::filesystem::path DeviceProfile::DefaultFile() {
    return DataRoot::Path("device") / "default.json";
}

void DeviceProfile::Sanitize(std::string_view context) {
    const DeviceProfile defaults;
    if (!ParseRuntimePlatform(platform))
        KeepDefault(context, "platform", platform, defaults.platform, "is unknown");
    if (!ParseSystemLanguage(systemLanguage))
        KeepDefault(context, "systemLanguage", systemLanguage, defaults.systemLanguage, "is unknown");
    if (!ParseNetworkReachability(internetReachability))
        KeepDefault(context, "internetReachability", internetReachability, defaults.internetReachability,
                    "is unknown");
    // One bad dimension replaces the whole screen, density and safe area included: 0 x 1600 at 320
    // dpi becomes 1080 x 2340 at 409 dpi.
    if (screen.width <= 0 || screen.height <= 0) {
        engine::Debug::LogWarning(std::string(context) + ": screen " + std::to_string(screen.width) + " x " +
                                  std::to_string(screen.height) +
                                  " has no pixels; keeping the default screen");
        screen = defaults.screen;
    }
    // Written as a negated comparison so that NaN is caught along with zero and negative values;
    // only the density is replaced here.
    if (!(screen.dpi > 0.0f)) {
        engine::Debug::LogWarning(std::string(context) + ": screen dpi must be above 0; keeping the default");
        screen.dpi = defaults.screen.dpi;
    }
}

}  // namespace platform
