/*
 * Builds the version record from text by handing it to the shared record reader.
 */
#include "game/core/ConfigureVersion.h"

#include "game/core/JsonRecordFile.h"

namespace zandrove {

std::optional<ConfigureVersion> ConfigureVersion::FromText(std::string_view text) {
    return ReadRecordText<ConfigureVersion>(text, "version file");
}

}  // namespace zandrove
