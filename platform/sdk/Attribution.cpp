/*
 * Checks the format of app and event tokens, turns the environment and log level enums into text,
 * and finds the attribution service of a world. The accessors go through the PlatformService
 * templates with SimulatedAttribution as the implementation type.
 */
#include "platform/sdk/Attribution.h"

#include <algorithm>

#include "platform/device/PlatformService.h"
#include "platform/sdk/SimulatedAttribution.h"

namespace platform::sdk {

namespace {
// The length is compared first, so an empty text fails before the character test. With length 6,
// "abc123" passes, while "ABC123" and "abc12" fail.
bool IsLowerAlphanumeric(const std::string& text, size_t length) {
    return text.size() == length && std::all_of(text.begin(), text.end(), [](char c) {
               // Plain ASCII ranges keep the result independent of the locale.
               return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
           });
}
}  // namespace

Attribution& Attribution::Current() { return CurrentService<Attribution, SimulatedAttribution>(); }
Attribution& Attribution::Of(engine::World& world) {
    return ServiceOf<Attribution, SimulatedAttribution>(world);
}
Attribution& Attribution::Install(engine::World& world, std::unique_ptr<Attribution> sdk) {
    return InstallService<Attribution, SimulatedAttribution>(world, std::move(sdk));
}

bool Attribution::IsValidAppToken(const std::string& token) { return IsLowerAlphanumeric(token, 12); }
bool Attribution::IsValidEventToken(const std::string& token) { return IsLowerAlphanumeric(token, 6); }

// A value other than Sandbox reads as "production".
const char* AttributionEnvironmentName(AttributionEnvironment environment) {
    return environment == AttributionEnvironment::Sandbox ? "sandbox" : "production";
}

const char* AttributionLogLevelName(AttributionLogLevel level) {
    switch (level) {
        case AttributionLogLevel::Verbose:
            return "verbose";
        case AttributionLogLevel::Debug:
            return "debug";
        case AttributionLogLevel::Info:
            return "info";
        case AttributionLogLevel::Warn:
            return "warn";
        case AttributionLogLevel::Error:
            return "error";
        case AttributionLogLevel::Assert:
            return "assert";
        case AttributionLogLevel::Suppress:
            return "suppress";
    }
    // Reached only by a value outside the enumerators, for instance one cast from an int.
    return "info";
}

}  // namespace platform::sdk
