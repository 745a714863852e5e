/*
 * Hands the answer's text to the shared record reader, with a label for its log lines.
 */
#include "game/core/GdprLocation.h"

#include "game/core/JsonRecordFile.h"

namespace zandrove {

std::optional<GdprLocation> GdprLocation::FromText(std::string_view text) {
    return ReadRecordText<GdprLocation>(text, "consent region check");
}

}  // namespace zandrove
