#include "game/core/ConfigureVersion.h"

#include "game/core/ServerRecord.h"

namespace zandrove {

std::optional<ConfigureVersion> ConfigureVersion::FromText(std::string_view text) {
    return ReadServerRecord<ConfigureVersion>(text, "version file");
}

}  // namespace zandrove
