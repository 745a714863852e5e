/*
 * Ties a collider to its world's physics: attaching registers it and starts the placement watch,
 * later changes queue it, and destruction removes it. The geometric queries compute the shape
 * anew, so they don't wait for a step.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsCloning.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::~Collider() {
    if (GameObject* go = gameObject())
        if (PhysicsWorld* physics = go->world().Find<PhysicsWorld>()) physics->Remove(this);
}

void Collider::OnAttached() {
    RegisterPhysicsCloning();  // before this or any physics component can be copied
    physics_ = &world().Get<PhysicsWorld>();
    physics_->Add(this);
    transform()->WatchPlacement();
}

void Collider::OnWatchedPlacementChanged() {
    // Before attachment there is no queue yet; Add queues the collider itself, so values set
    // earlier still count.
    if (physics_) physics_->Queue(this);
}

int Collider::layer() const { return gameObject()->layer(); }

Rigidbody* Collider::attachedRigidbody() const { return GetComponentInParent<Rigidbody>(); }

Bounds Collider::bounds() const {
    WorldShape s = ComputeShape();
    // Bounds takes the full size, while Extents is half of it.
    return Bounds(s.center, s.Extents() * 2.0f);
}

Vector3 Collider::ClosestPoint(const Vector3& p) const { return ComputeShape().ClosestPoint(p); }

}  // namespace engine
