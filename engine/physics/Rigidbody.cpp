/*
 * Registers a body with the physics of its world and holds what callers ask of it. Forces add up
 * in two pending vectors and move targets wait behind flags, while SetPosition and SetRotation
 * write the transform at once.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsCloning.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Rigidbody::~Rigidbody() {
    // With no object or no physics service there is no list to leave.
    if (GameObject* go = gameObject())
        if (PhysicsWorld* physics = go->world().Find<PhysicsWorld>()) physics->Remove(this);
}

void Rigidbody::OnAttached() {
    RegisterPhysicsCloning();  // before this or any physics component can be copied
    world().Get<PhysicsWorld>().Add(this);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    // Setting the current value again keeps the queued forces.
    if (kinematic == isKinematic_) return;
    isKinematic_ = kinematic;
    // Forces queued for a falling body do not carry over into a kinematic one.
    pendingVelocityChange_ = Vector3::zero();
    pendingStepAcceleration_ = Vector3::zero();
}

// The floor also keeps the divisions in AddForce away from zero.
void Rigidbody::SetMass(float m) {
    // The engine keeps mass strictly positive.
    mass_ = m < 1e-7f ? 1e-7f : m;
}

Vector3 Rigidbody::position() const { return transform()->position(); }
void Rigidbody::SetPosition(const Vector3& p) { transform()->SetPosition(p); }
Quaternion Rigidbody::rotation() const { return transform()->rotation(); }
void Rigidbody::SetRotation(const Quaternion& q) { transform()->SetRotation(q); }

// Calls accumulate: at mass 2, an Impulse of 10 adds 5 to the pending velocity change, a
// VelocityChange of 10 adds 10.
void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (isKinematic_) return;
    switch (mode) {
        case ForceMode::Force:
            pendingStepAcceleration_ += force / mass_;
            break;
        case ForceMode::Acceleration:
            pendingStepAcceleration_ += force;
            break;
        case ForceMode::Impulse:
            pendingVelocityChange_ += force / mass_;
            break;
        case ForceMode::VelocityChange:
            pendingVelocityChange_ += force;
            break;
    }
}

// A second call before the step replaces the first target; the flag is needed because zero is a
// valid target too.
void Rigidbody::MovePosition(const Vector3& p) {
    hasMovePosition_ = true;
    movePosition_ = p;
}

void Rigidbody::MoveRotation(const Quaternion& q) {
    hasMoveRotation_ = true;
    moveRotation_ = q;
}

}  // namespace engine
