/*
 * Forwards the World's epoch, which WorldStatic::get compares to detect a new World.
 */
#include "engine/core/WorldStatic.h"

#include "engine/core/World.h"

namespace engine {

uint64_t CurrentWorldEpoch() { return World::Epoch(); }

}  // namespace engine
