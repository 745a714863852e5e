/*
 * Lays the ad ids of a JSON file over built-in ones. Load limits the size and reads the file,
 * Parse replaces one id at a time, and Get keeps the first result for the life of the process.
 * Whatever fails on the way, the caller still receives a complete set of ids.
 */
#include "game/services/AdSettings.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/log/Debug.h"
#include "platform/files/DataRoot.h"
#include "platform/files/FileSystem.h"

namespace zandrove {

namespace {

using Json = nlohmann::json;

void WarnBadAdSetting(std::string_view context, const std::string& what) {
    engine::Debug::LogWarning(std::string(context) + ": " + what);
}

// Each key stands alone: a missing one is passed over silently, a bad one warns, and in both cases
// the target keeps its value while the other keys are still read.
void ReadId(const Json& root, const char* key, size_t digits, std::string& target, std::string_view context) {
    auto it = root.find(key);
    if (it == root.end()) return;
    // The type is tested first because get<std::string>() throws on anything else. An unquoted
    // 24617 is refused for that reason, and "2461" for having four digits instead of five.
    if (!it->is_string() || !AdSettings::IsDecimalId(it->get<std::string>(), digits)) {
        WarnBadAdSetting(context, std::string("'") + key + "' is not " + std::to_string(digits) +
                          " decimal digits; keeping the built-in id");
        return;
    }
    target = it->get<std::string>();
}

}  // namespace

bool AdSettings::IsDecimalId(std::string_view id, size_t digits) {
    return id.size() == digits && std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

AdSettings AdSettings::Defaults() {
    AdSettings s;
    s.appId = "24617";
    s.rewardedPlacementId = "3021574896201153";
    s.interstitialPlacementId = "3021574896201154";
    s.fullScreenCodeId = "950172634";
    return s;
}

AdSettings AdSettings::Parse(std::string_view text, std::string_view context) {
    AdSettings s = Defaults();
    // The false turns exceptions off, so malformed text comes back as a discarded value. A valid
    // array or bare number is caught by the object test.
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        WarnBadAdSetting(context, "not a JSON object; using the built-in ids");
        return s;
    }
    ReadId(root, "appId", kAppIdDigits, s.appId, context);
    ReadId(root, "rewardedPlacementId", kPlacementIdDigits, s.rewardedPlacementId, context);
    ReadId(root, "interstitialPlacementId", kPlacementIdDigits, s.interstitialPlacementId, context);
    ReadId(root, "fullScreenCodeId", kCodeIdDigits, s.fullScreenCodeId, context);
    return s;
}

AdSettings AdSettings::Load(const std::filesystem::path& file) {
    // The error_code form does not throw for a missing file. An error here is passed over, since
    // ReadAll below tells a missing file from an unreadable one.
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    // Tested before reading, so an oversized file is not brought into memory. Exactly 65536 bytes
    // still pass.
    if (!ec && size > kMaxFileBytes) {
        WarnBadAdSetting("ad settings", file.filename().string() + " is " + std::to_string(size) +
                                " bytes, over the limit; using the built-in ids");
        return Defaults();
    }
    platform::FileResultOf<platform::Bytes> bytes = platform::FileSystem::ReadAll(file);
    if (!bytes) {
        if (!bytes.IsNotFound()) WarnBadAdSetting("ad settings", bytes.error + "; using the built-in ids");
        return Defaults();
    }
    return Parse(std::string(bytes.value.begin(), bytes.value.end()), file.filename().string());
}

std::filesystem::path AdSettings::DefaultFile() {
    return platform::DataRoot::Path("settings") / "ads.json";
}

const AdSettings& AdSettings::Get() {
    // Initialised once, even with several threads calling; a later change to the file is not seen
    // until the next run.
    static const AdSettings settings = Load(DefaultFile());
    return settings;
}

}  // namespace zandrove
