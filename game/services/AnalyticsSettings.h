#pragma once
// The attribution identifiers of the build: the app token and one event token per attribution
// event. They are settings, read once from data/settings/analytics.json; the values written in
// AnalyticsSettings.cpp are the defaults for a missing file, a missing key or a key whose value
// is not a token (app token: twelve lower-case letters and digits; event token: six).
//
//   {
//     "appToken": "ujzde8gxd6nc",
//     "events": {"level_1": "...", "level_10": "...", "level_30": "...", "ad_click": "...",
//                "ad_complete": "..."},
//     "completedAds": {"8": "...", ...},        completed rewarded ads, by count
//     "playedInDays": {"1_15": "...", ...},     races played, by registered day "_" count
//     "durationInDays": {"1_5": "...", ...},    minutes played, by registered day "_" minutes
//     "screens": {"shop_button": {"ios": "...", "android": "..."}, ...}
//   }
//
// "screens" holds the pairs that pages pass to SDKTool::AdJustEvent: "shop_button" (the main
// menu's shop button), "open_box" (the box-opening page), "sign_in_1" and "sign_in_2" (the first
// and second sign-in reward), "level_result_1" to "level_result_4" (the results of levels 1 to 4).
// A milestone key the game never produces, or a screen name it does not know, is refused with a
// warning: the tables of milestones are the game's rules, only their tokens are settings.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace zandrove {

struct AttributionTokenPair {
    std::string ios;
    std::string android;  // the one sent
};

class AnalyticsSettings {
  public:
    using TokenMap = std::map<std::string, std::string, std::less<>>;

    std::string appToken;
    std::string level1Token;
    std::string level10Token;
    std::string level30Token;
    std::string adClickToken;
    std::string adCompleteToken;
    TokenMap completedAdsTokens;    // "8", "10" ... "18"
    TokenMap playedInDaysTokens;    // "1_1" ... "2_100"
    TokenMap durationInDaysTokens;  // "1_1" ... "2_60"
    std::map<std::string, AttributionTokenPair, std::less<>> screenTokens;

    // data/settings/analytics.json of the source tree, read at the first call.
    static const AnalyticsSettings& Get();
    static std::filesystem::path DefaultFile();

    static AnalyticsSettings Defaults();
    // A missing file gives the defaults quietly; an unreadable one or bad JSON with a warning.
    static AnalyticsSettings Load(const std::filesystem::path& file);
    // `context` names the text in warnings.
    static AnalyticsSettings Parse(std::string_view text, std::string_view context);

    // The token of a milestone key, or null when the key is not a milestone.
    static const std::string* Lookup(const TokenMap& tokens, std::string_view key);
    // The pair of a screen's attribution event; empty tokens for a name nobody configured.
    AttributionTokenPair ScreenTokens(std::string_view name) const;
};

}  // namespace zandrove
