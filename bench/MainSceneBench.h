#pragma once
// The real main scene on the packaged tables, loaded into a benchmark's world.

#include <memory>

#include "engine/core/World.h"
#include "game/core/tables/ConfigTables.h"
#include "game/scenes/GameScenes.h"

namespace zandrove {

inline void LoadMainScene(engine::World& world) {
    SceneOptions options;
    options.packagedTables = std::make_shared<const ConfigTables>(ConfigTables::Load(TableLoader()));
    GameScenes::Register(world, options);
    world.scenes().LoadScene(GameScenes::kMainScene);
}

}  // namespace zandrove
