#include "game/scenes/GameContent.h"

#include "engine/core/World.h"

namespace zandrove::GameContent {

void Register(engine::World& world) {
    // One call per subsystem's content, in the order the subsystems are built.
    (void)world;
}

}  // namespace zandrove::GameContent
