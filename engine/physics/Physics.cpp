/*
 * Forwards the static physics calls to the PhysicsWorld of the active world, which is looked up on
 * each call, so a change of world takes effect at once. Without an active world the getters answer
 * with the default values, the setters store nothing and the ray casts find nothing. The settings
 * live in the physics world, so each world has its own.
 */
#include "engine/physics/Physics.h"

#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

PhysicsWorld* Active() {
    World* w = World::Active();
    return w ? &w->Get<PhysicsWorld>() : nullptr;
}

}  // namespace

Vector3 Physics::gravity() {
    PhysicsWorld* p = Active();
    return p ? p->gravity : Vector3(0.0f, -9.81f, 0.0f);
}

void Physics::SetGravity(const Vector3& g) {
    if (PhysicsWorld* p = Active()) p->gravity = g;
}

bool Physics::queriesHitTriggers() {
    PhysicsWorld* p = Active();
    return p ? p->queriesHitTriggers : true;
}

void Physics::SetQueriesHitTriggers(bool hit) {
    if (PhysicsWorld* p = Active()) p->queriesHitTriggers = hit;
}

float Physics::teleportDistance() {
    PhysicsWorld* p = Active();
    return p ? p->teleportDistance : 20.0f;
}

void Physics::SetTeleportDistance(float distance) {
    // Negating the comparison refuses NaN as well as negative values. Infinity passes, and then no
    // finite move counts as a teleport.
    if (!(distance >= 0.0f)) {
        Debug::LogWarning("Physics::SetTeleportDistance: a distance must be 0 or more; kept");
        return;
    }
    // The step compares squares: at 20, a centre that moved 21 gives 441 against 400 and is not
    // swept.
    if (PhysicsWorld* p = Active()) p->teleportDistance = distance;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    PhysicsWorld* p = Active();
    return p && p->Raycast(origin, direction, maxDistance, layerMask, triggers, nullptr);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    // The physics world writes the hit only on a strike, so clearing it here keeps a miss from
    // leaving an earlier result behind.
    hit = {};
    PhysicsWorld* p = Active();
    return p && p->Raycast(origin, direction, maxDistance, layerMask, triggers, &hit);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> out;
    if (PhysicsWorld* p = Active()) p->RaycastAll(origin, direction, maxDistance, layerMask, triggers, out);
    return out;
}

int Physics::RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> results,
                             float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* p = Active();
    // Entries of results beyond the returned count keep their old contents.
    return p ? p->RaycastNonAlloc(origin, direction, results, maxDistance, layerMask, triggers) : 0;
}

}  // namespace engine
