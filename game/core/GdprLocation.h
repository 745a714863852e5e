#pragma once
// The ad network's answer to the consent-region check ("extconfig").

#include <optional>
#include <string_view>
#include <tuple>

#include "engine/json/JsonFields.h"

namespace zandrove {

struct GdprLocation {
    // The request comes from the European economic area, or the network cannot tell.
    bool is_request_in_eea_or_unknown = false;

    static constexpr auto Fields() {
        return std::make_tuple(ZFIELD(GdprLocation, is_request_in_eea_or_unknown));
    }

    // Nothing when the text is not a JSON object.
    static std::optional<GdprLocation> FromText(std::string_view text);
};

}  // namespace zandrove
