#pragma once
// The engine's range random, drawn from the active world's seeded root, so a whole session
// replays from one seed. Int ranges exclude the top; float ranges include both ends.

#include <cstdint>

#include "engine/math/Guid.h"
#include "engine/math/SystemRandom.h"
#include "engine/math/Vector2.h"

namespace engine {

class Random {
  public:
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    static float value();
    static Vector2 insideUnitCircle();
    // Reseeds the active world's root.
    static void InitState(int seed);
    // A new GUID drawn from the root.
    static Guid NewGuid();
    // "A generator seeded with the hash of a new GUID", as the game makes them.
    static SystemRandom NewSeededGenerator();
};

}  // namespace engine
