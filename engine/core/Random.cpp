/*
 * Every draw advances one generator: the active world's, or a process-wide fallback when no world
 * is active. The order of calls is therefore part of what a seed replays.
 */
#include "engine/core/Random.h"

#include <cmath>

#include "engine/core/World.h"

namespace engine {

namespace {
Xorshift128& Root() {
    static Xorshift128 fallback(1);
    World* w = World::Active();
    return w ? w->random() : fallback;
}
}  // namespace

int Random::Range(int minInclusive, int maxExclusive) { return Root().Range(minInclusive, maxExclusive); }
float Random::Range(float minInclusive, float maxInclusive) {
    return Root().Range(minInclusive, maxInclusive);
}
float Random::value() { return Root().value(); }

Vector2 Random::insideUnitCircle() {
    // Uniform over the disc: angle and square-root radius.
    float angle = Root().Range(0.0f, 6.2831853f);
    // A quarter of the values give a radius below 0.5, matching that inner circle's quarter of the
    // area.
    float radius = std::sqrt(Root().value());
    return Vector2(std::cos(angle) * radius, std::sin(angle) * radius);
}

// Assigns through the reference, so without an active world it is the fallback that restarts.
void Random::InitState(int seed) { Root() = Xorshift128(static_cast<uint32_t>(seed)); }

Guid Random::NewGuid() { return Guid::FromGenerator(Root()); }

SystemRandom Random::NewSeededGenerator() { return SystemRandom(NewGuid().GetHashCode()); }

}  // namespace engine
