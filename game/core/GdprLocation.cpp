#include "game/core/GdprLocation.h"

#include "game/core/ServerRecord.h"

namespace zandrove {

std::optional<GdprLocation> GdprLocation::FromText(std::string_view text) {
    return ReadServerRecord<GdprLocation>(text, "consent region check");
}

}  // namespace zandrove
