/*
 * Builds the table of attribution tokens by laying a JSON file over a full set of built-in values.
 * Load reads the file and hands its text to Parse, which starts from Defaults and lets the Read
 * helpers replace single strings in place, so a bad entry costs only itself. The helpers never add
 * a map key: the keys that Defaults writes decide which milestones and screens the file may set.
 * Get keeps the first result for the rest of the process, so a later edit of the file is not seen.
 */
#include "game/services/AnalyticsSettings.h"

#include <functional>
#include <nlohmann/json.hpp>

#include "engine/log/Debug.h"
#include "platform/files/DataRoot.h"
#include "platform/files/FileSystem.h"
#include "platform/sdk/Attribution.h"

namespace zandrove {

namespace {

using Json = nlohmann::json;
using TokenCheck = bool (*)(const std::string&);

void Warn(std::string_view context, const std::string& what) {
    engine::Debug::LogWarning(std::string(context) + ": " + what);
}

// Takes the section's text at `key` into `target` when it is a valid token.
void ReadToken(const Json& section, std::string_view sectionName, const std::string& key, std::string& target,
               TokenCheck valid, std::string_view context) {
    // An absent key leaves the target as it was, without a warning, so a file may list just the
    // tokens it changes.
    auto it = section.find(key);
    if (it == section.end()) return;
    std::string path = sectionName.empty() ? key : std::string(sectionName) + "." + key;
    // The type test has to come first: get throws on a JSON value that is not a string, and the
    // short circuit keeps a number or null from reaching it.
    if (!it->is_string() || !valid(it->get<std::string>())) {
        Warn(context, "'" + path + "' is not a valid token; keeping the built-in one");
        return;
    }
    target = it->get<std::string>();
}

// A section of milestone tokens: only the keys the game knows are taken.
void ReadTokenMap(const Json& root, const char* sectionName, AnalyticsSettings::TokenMap& tokens,
                  std::string_view context) {
    auto section = root.find(sectionName);
    if (section == root.end()) return;
    if (!section->is_object()) {
        Warn(context, std::string("'") + sectionName + "' is not an object; keeping the built-in tokens");
        return;
    }
    for (auto it = section->begin(); it != section->end(); ++it) {
        // Checked before tokens[it.key()] below, since operator[] would insert an empty token for
        // an unknown key. With the built-in completedAds keys, "8" goes on to ReadToken while "9"
        // is warned about and skipped.
        if (!tokens.count(it.key())) {
            Warn(context, std::string("'") + sectionName + "' has no milestone '" + it.key() + "'; ignored");
            continue;
        }
        ReadToken(*section, sectionName, it.key(), tokens[it.key()],
                  &platform::sdk::Attribution::IsValidEventToken, context);
    }
}

void ReadScreens(const Json& root, AnalyticsSettings& settings, std::string_view context) {
    auto section = root.find("screens");
    if (section == root.end()) return;
    if (!section->is_object()) {
        Warn(context, "'screens' is not an object; keeping the built-in tokens");
        return;
    }
    for (auto it = section->begin(); it != section->end(); ++it) {
        auto known = settings.screenTokens.find(it.key());
        if (known == settings.screenTokens.end()) {
            Warn(context, "'screens' has no screen '" + it.key() + "'; ignored");
            continue;
        }
        if (!it->is_object()) {
            Warn(context, "'screens." + it.key() + "' is not an object; keeping the built-in tokens");
            continue;
        }
        std::string name = "screens." + it.key();
        // The two halves are read separately into the stored pair, so a valid ios text beside a
        // bad android one gives the new ios token with the built-in android token. The section
        // name makes a warning read like 'screens.shop_button.android'.
        ReadToken(*it, name, "ios", known->second.ios, &platform::sdk::Attribution::IsValidEventToken,
                  context);
        ReadToken(*it, name, "android", known->second.android, &platform::sdk::Attribution::IsValidEventToken,
                  context);
    }
}

}  // namespace

// Besides the fallback values this fixes the accepted keys: a milestone absent from these maps is
// refused by ReadTokenMap and gets null from Lookup, so a new one must be added here before the
// file can set it.
AnalyticsSettings AnalyticsSettings::Defaults() {
    AnalyticsSettings s;
    s.appToken = "ujzde8gxd6nc";
    s.level1Token = "f10epf";
    s.level10Token = "91dhod";
    s.level30Token = "zdoc9i";
    s.adClickToken = "s0j8ht";
    s.adCompleteToken = "9lgmxg";
    s.completedAdsTokens = {{"8", "9edn58"},  {"10", "1u33xt"}, {"12", "plpft7"},
                            {"14", "5v2seh"}, {"16", "60kvj5"}, {"18", "0ce9uv"}};
    s.playedInDaysTokens = {{"1_1", "w53efr"},  {"1_3", "4edt2s"},  {"1_5", "ywb3wk"},  {"1_8", "h5dnsi"},
                            {"1_15", "pzz5fk"}, {"1_20", "2z9ri1"}, {"1_30", "9r0wyo"}, {"1_40", "jfljoo"},
                            {"2_20", "a5lqsa"}, {"2_30", "j08xui"}, {"2_40", "6d39zz"}, {"2_60", "zzg4zd"},
                            {"2_80", "men2kh"}, {"2_100", "vdgaj8"}};
    s.durationInDaysTokens = {{"1_1", "gxbeny"},  {"1_2", "jqwx4h"},  {"1_3", "h5344t"},  {"1_5", "fjgvq4"},
                              {"1_7", "k7bn7x"},  {"1_9", "j8b7tf"},  {"1_10", "q7xkwo"}, {"1_13", "886vom"},
                              {"1_15", "pzom75"}, {"1_17", "wbbr4q"}, {"1_20", "mw2wxf"}, {"2_25", "ogo4mv"},
                              {"2_40", "n4a4wf"}, {"2_60", "hym4l1"}};
    s.screenTokens = {{"shop_button", {"vfz3zf", "kkibj3"}},    {"open_box", {"j4wj99", "ibag7i"}},
                      {"sign_in_1", {"1mnbqn", "s6puq8"}},      {"sign_in_2", {"0idw37", "06i8j7"}},
                      {"level_result_1", {"6b2laj", "lj4h9d"}}, {"level_result_2", {"u7794g", "9dpmrc"}},
                      {"level_result_3", {"g629be", "2u66mr"}}, {"level_result_4", {"26846p", "7q9m2i"}}};
    return s;
}

AnalyticsSettings AnalyticsSettings::Parse(std::string_view text, std::string_view context) {
    AnalyticsSettings s = Defaults();
    // The false turns parse exceptions off, so malformed text comes back as a discarded value,
    // which the next test catches together with valid JSON that is not an object, such as a list.
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Warn(context, "not a JSON object; using the built-in tokens");
        return s;
    }
    ReadToken(root, "", "appToken", s.appToken, &platform::sdk::Attribution::IsValidAppToken, context);
    auto events = root.find("events");
    if (events != root.end() && events->is_object()) {
        // The pointers aim into s, so ReadToken writes straight into the settings being returned.
        // Only these five names are looked up; another key under events is passed over without a
        // warning, unlike in the milestone maps.
        const std::pair<const char*, std::string*> named[] = {{"level_1", &s.level1Token},
                                                              {"level_10", &s.level10Token},
                                                              {"level_30", &s.level30Token},
                                                              {"ad_click", &s.adClickToken},
                                                              {"ad_complete", &s.adCompleteToken}};
        for (const auto& [key, target] : named)
            ReadToken(*events, "events", key, *target, &platform::sdk::Attribution::IsValidEventToken,
                      context);
    } else if (events != root.end()) {
        Warn(context, "'events' is not an object; keeping the built-in tokens");
    }
    ReadTokenMap(root, "completedAds", s.completedAdsTokens, context);
    ReadTokenMap(root, "playedInDays", s.playedInDaysTokens, context);
    ReadTokenMap(root, "durationInDays", s.durationInDaysTokens, context);
    ReadScreens(root, s, context);
    return s;
}

AnalyticsSettings AnalyticsSettings::Load(const std::filesystem::path& file) {
    platform::FileResultOf<platform::Bytes> bytes = platform::FileSystem::ReadAll(file);
    if (!bytes) {
        if (!bytes.IsNotFound()) Warn("analytics settings", bytes.error + "; using the built-in tokens");
        return Defaults();
    }
    // Only the file name is passed as context, so warnings about the default file's contents begin
    // with analytics.json, not a full path.
    return Parse(std::string(bytes.value.begin(), bytes.value.end()), file.filename().string());
}

std::filesystem::path AnalyticsSettings::DefaultFile() {
    return platform::DataRoot::Path("settings") / "analytics.json";
}

const AnalyticsSettings& AnalyticsSettings::Get() {
    static const AnalyticsSettings settings = Load(DefaultFile());
    return settings;
}

const std::string* AnalyticsSettings::Lookup(const TokenMap& tokens, std::string_view key) {
    // The map's transparent comparator lets find take the string_view without building a string.
    // The pointer returned refers into tokens, so it must not outlive that map.
    auto it = tokens.find(key);
    return it == tokens.end() ? nullptr : &it->second;
}

AttributionTokenPair AnalyticsSettings::ScreenTokens(std::string_view name) const {
    auto it = screenTokens.find(name);
    return it == screenTokens.end() ? AttributionTokenPair{} : it->second;
}

}  // namespace zandrove
