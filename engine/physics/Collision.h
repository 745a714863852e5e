#pragma once
// What a behaviour hears about a contact of solid colliders (OnCollisionEnter/Exit), seen
// from its own object: the other collider, its object and body, and where they touch.

#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vector3 point;
    Vector3 normal;  // from the other collider towards this one
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
    float separation = 0.0f;  // negative while they overlap
};

class Collision {
  public:
    Collision() = default;
    Collision(Collider* other, Rigidbody* otherBody, GameObject* otherObject, const Vector3& relativeVelocity)
        : collider_(other),
          rigidbody_(otherBody),
          gameObject_(otherObject),
          relativeVelocity_(relativeVelocity) {}

    // The other collider.
    Collider* collider() const { return collider_; }
    // The other body's object when it has a body, else the other collider's object.
    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    Rigidbody* rigidbody() const { return rigidbody_; }
    // The other's velocity minus this one's.
    const Vector3& relativeVelocity() const { return relativeVelocity_; }
    // One contact point on entry, none on exit.
    int contactCount() const { return contactCount_; }
    ContactPoint GetContact(int index) const;

    void SetContact(const ContactPoint& contact) {
        contact_ = contact;
        contactCount_ = 1;
    }

  private:
    Collider* collider_ = nullptr;
    Rigidbody* rigidbody_ = nullptr;
    GameObject* gameObject_ = nullptr;
    Vector3 relativeVelocity_;
    ContactPoint contact_;
    int contactCount_ = 0;
};

}  // namespace engine
