#pragma once
// The physics facade of the active world: gravity, and ray casts against the colliders as
// they stand now (moved objects are taken where they are, not where the last step saw them).

#include <limits>
#include <span>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

enum class QueryTriggerInteraction {
    UseGlobal,  // Physics::queriesHitTriggers decides
    Ignore,
    Collide
};

class Physics {
  public:
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int AllLayers = ~0;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // Default (0, -9.81, 0).
    static Vector3 gravity();
    static void SetGravity(const Vector3& g);
    // Whether ray casts strike trigger colliders by default (true).
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    // A body's collider that moves farther than this in one physics step was placed there
    // (a revive, a reset, a field moved up) and is not swept along the way. Default 20.
    static float teleportDistance();
    static void SetTeleportDistance(float distance);

    // The nearest collider of the layer mask along the ray. A ray that starts inside a
    // collider does not strike it; a zero direction or negative distance strikes nothing.
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider struck, nearest first.
    static std::vector<RaycastHit> RaycastAll(
        const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
        int layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // As RaycastAll into a caller's buffer (nearest first, as many as fit); returns the count.
    static int RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> results,
                               float maxDistance = kInfinity, int layerMask = DefaultRaycastLayers,
                               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
};

}  // namespace engine
