#pragma once
// The ad identifiers of the build: the mediation SDK's app id and its rewarded and interstitial
// placement ids, and the second network's full-screen code id. They are settings, read once from
// data/settings/ads.json; the values written in AdSettings.cpp are the defaults for a missing
// file, a missing key or a key whose value has not the id's shape (all decimal digits: the app id
// 5, the placement ids 16, the code id 9).
//
//   {"appId": "24617", "rewardedPlacementId": "3021574896201153",
//    "interstitialPlacementId": "3021574896201154", "fullScreenCodeId": "950172634"}

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace zandrove {

class AdSettings {
  public:
    static constexpr size_t kAppIdDigits = 5;
    static constexpr size_t kPlacementIdDigits = 16;
    static constexpr size_t kCodeIdDigits = 9;
    // A settings file larger than this is not read.
    static constexpr size_t kMaxFileBytes = 64 * 1024;

    std::string appId;
    std::string rewardedPlacementId;
    std::string interstitialPlacementId;
    std::string fullScreenCodeId;

    // data/settings/ads.json of the source tree, read at the first call.
    static const AdSettings& Get();
    static std::filesystem::path DefaultFile();

    static AdSettings Defaults();
    // A missing file gives the defaults quietly; an unreadable, oversized or malformed one the
    // defaults with a warning.
    static AdSettings Load(const std::filesystem::path& file);
    // `context` names the text in warnings.
    static AdSettings Parse(std::string_view text, std::string_view context);

    // `digits` decimal digits and nothing else.
    static bool IsDecimalId(std::string_view id, size_t digits);
};

}  // namespace zandrove
