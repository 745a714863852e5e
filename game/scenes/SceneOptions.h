#pragma once
// What the two scenes are built with: where the start-up downloads from, and the packaged tables
// read once for the whole run (without them the main scene reads the packaged folder itself).

#include <memory>

#include "game/core/ServerSettings.h"
#include "game/core/tables/ConfigTables.h"

namespace zandrove {

struct SceneOptions {
    ServerSettings server = ServerSettings::Get();
    std::shared_ptr<const ConfigTables> packagedTables;
};

}  // namespace zandrove
