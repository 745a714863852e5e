/*
 * Ends a puff by destroying its whole game object.
 */
#include "game/race/SmokeSprites.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace zandrove {

void SmokeSprites::kill() { world().Destroy(gameObject()); }

}  // namespace zandrove
