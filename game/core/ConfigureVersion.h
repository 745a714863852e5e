#pragma once
// The version file of the content server ("ArraignedVersion/config.txt"): the version numbers under
// store review and the lowest version number that may still run.

#include <optional>
#include <string_view>
#include <tuple>

#include "engine/json/JsonFields.h"

namespace zandrove {

struct ConfigureVersion {
    // The Android build under store review: builds at or above it keep the packaged tables.
    float ArraignedVersion_aos = 0.0f;
    // The same for the Apple store; read and not used.
    float ArraignedVersion_ios = 0.0f;
    // Builds below it stop at the forced-update page.
    int forceUpdateVersion = 0;

    static constexpr auto Fields() {
        return std::make_tuple(ZFIELD(ConfigureVersion, ArraignedVersion_aos),
                               ZFIELD(ConfigureVersion, ArraignedVersion_ios),
                               ZFIELD(ConfigureVersion, forceUpdateVersion));
    }

    // Nothing when the text is not a JSON object.
    static std::optional<ConfigureVersion> FromText(std::string_view text);
};

}  // namespace zandrove
