#pragma once
// The base of the box and sphere colliders: a shape on an object that meets other colliders
// in the physics step and answers ray casts. Its tag and layer are its object's.
//
// A collider belongs to the rigid body on its object or on the nearest parent that has one
// (a rider's child colliders belong to the body on the rider); contacts are reported to the
// behaviours of the collider's object and, when the body sits on another object, to that
// object's behaviours as well.

#include <cstddef>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/WorldShape.h"

namespace engine {

class Rigidbody;
class PhysicsWorld;

class Collider : public Component {
  public:
    ~Collider() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled) {
        enabled_ = enabled;
        OnWatchedPlacementChanged();
    }
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger) { isTrigger_ = trigger; }
    // In the object's local space.
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& c) {
        center_ = c;
        ShapeChanged();
    }
    int layer() const;

    // The rigid body this collider moves with, or null for a static collider.
    Rigidbody* attachedRigidbody() const;
    // The world box around the shape where the object stands now.
    Bounds bounds() const;
    // The point of the shape nearest to p (p itself when inside).
    Vector3 ClosestPoint(const Vector3& p) const;
    // The shape where the object stands now.
    virtual WorldShape ComputeShape() const = 0;

    // Queues this collider for the physics world's next look at where it stands.
    void OnWatchedPlacementChanged() override;

  protected:
    void OnAttached() override;
    void ShapeChanged() {
        ++shapeVersion_;
        OnWatchedPlacementChanged();
    }

  private:
    friend class PhysicsWorld;

    bool enabled_ = true;
    bool isTrigger_ = false;
    Vector3 center_ = Vector3::zero();
    uint32_t shapeVersion_ = 0;
    PhysicsWorld* physics_ = nullptr;  // cleared by the physics world when it goes first

    // Kept by the physics world between steps.
    struct StepState {
        uint32_t order = 0;  // registration order: the stable order of contact callbacks
        uint64_t placement = ~0ull;
        uint64_t structure = ~0ull;
        uint32_t bodyEpoch = 0;
        Rigidbody* body = nullptr;
        WorldShape shape;
        Vector3 extents;  // of the shape, kept with it: the pair tests read them for every pair
        bool active = false;  // enabled, on an active object, of some extent
        bool isLong = false;  // longer along z than the sorted search covers
        bool hasPrevious = false;
        bool queued = false;
        uint32_t zIndex = 0;  // place in the z-sorted list  // in the physics world's list of colliders to look at again
        Vector3 previousCenter;
        Vector3 motion;  // displacement swept in this step
        float zMin = 0.0f, zMax = 0.0f;
        // No behaviour on this side listens to stays: true while no object or component of the
        // world was destroyed (silentEpoch), the side's objects hold as many components as then,
        // and the collider kept its body.
        bool silentStay = false;
        uint32_t silentEpoch = 0;
        size_t silentComponents = 0;
        const Rigidbody* silentBody = nullptr;
    } state_;
};

}  // namespace engine
