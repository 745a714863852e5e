#pragma once
// A body the physics step moves or tracks. A kinematic body is moved by its transform (the
// riders write their positions every frame); the step only follows it to sweep its colliders.
// A non-kinematic body falls with gravity, keeps its velocity, is pushed out of solid
// colliders it runs into and slides to a stop on them (the pushed boxes of the track).
//
// Forces are applied at the next physics step, as the engine the game was made for does:
// the velocity read right after AddForce is still the old one.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class ForceMode {
    Force,          // mass-scaled, over one fixed step
    Acceleration,   // over one fixed step, whatever the mass
    Impulse,        // mass-scaled, at once
    VelocityChange  // at once, whatever the mass
};

// Flags for Rigidbody::constraints (the engine's values).
namespace RigidbodyConstraints {
constexpr int None = 0;
constexpr int FreezePositionX = 2;
constexpr int FreezePositionY = 4;
constexpr int FreezePositionZ = 8;
constexpr int FreezeRotationX = 16;
constexpr int FreezeRotationY = 32;
constexpr int FreezeRotationZ = 64;
constexpr int FreezePosition = 14;
constexpr int FreezeRotation = 112;
constexpr int FreezeAll = 126;
}  // namespace RigidbodyConstraints

class Rigidbody : public Component {
  public:
    ~Rigidbody() override;

    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use) { useGravity_ = use; }
    // A kinematic body keeps the velocity it was given; the step does not move it by it.
    const Vector3& velocity() const { return velocity_; }
    void SetVelocity(const Vector3& v) { velocity_ = v; }
    // Radians per second.
    const Vector3& angularVelocity() const { return angularVelocity_; }
    void SetAngularVelocity(const Vector3& w) { angularVelocity_ = w; }
    float mass() const { return mass_; }
    void SetMass(float m);
    float drag() const { return drag_; }
    void SetDrag(float d) { drag_ = d < 0.0f ? 0.0f : d; }
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float d) { angularDrag_ = d < 0.0f ? 0.0f : d; }
    int constraints() const { return constraints_; }
    void SetConstraints(int flags) { constraints_ = flags; }

    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddForce(float x, float y, float z, ForceMode mode = ForceMode::Force) { AddForce({x, y, z}, mode); }
    // Moves the body at the next step; a kinematic body's colliders sweep the way there.
    void MovePosition(const Vector3& p);
    void MoveRotation(const Quaternion& q);

  protected:
    void OnAttached() override;

  private:
    friend class PhysicsWorld;

    bool isKinematic_ = false;
    bool useGravity_ = true;
    Vector3 velocity_;
    Vector3 angularVelocity_;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    int constraints_ = RigidbodyConstraints::None;

    // Applied at the next step.
    Vector3 pendingVelocityChange_;
    Vector3 pendingStepAcceleration_;  // times the fixed step
    bool hasMovePosition_ = false;
    Vector3 movePosition_;
    bool hasMoveRotation_ = false;
    Quaternion moveRotation_;
};

}  // namespace engine
