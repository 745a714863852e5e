#pragma once
// The physics of one world. Each fixed step (after FixedUpdate) it:
//   1. moves the bodies: MovePosition targets; non-kinematic bodies fall and keep their velocity;
//   2. takes the colliders whose placement changed since the last look where their objects stand
//      now (kinematic bodies are wherever their transforms were put): each collider watches its
//      transform (Transform::WatchPlacement), so a move, a re-parenting, a change of active state
//      or of shape queues it, and the rest are not looked at;
//   3. finds the contacts: the track is long and thin, so colliders are kept sorted along z and
//      each body's colliders look only at the stretch of z they covered in this step. A body's
//      collider is swept from where it was at the last step to where it is now, so a rider that
//      covers several units in one step still meets a thin trigger it crossed;
//   4. pushes non-kinematic bodies out of the solid colliders they ran into;
//   5. calls the behaviours.
//
// Which pairs meet, as in the engine the game was made for: a trigger contact needs at least
// one of the two colliders to be a trigger and at least one rigid body (kinematic or not) on
// either side; a solid contact needs both colliders solid and at least one non-kinematic body.
// Colliders of the same body never meet each other; two static colliders never meet.
//
// Callbacks of one step, in this order:
//   exits (OnTriggerExit / OnCollisionExit) of the pairs that stopped touching,
//   enters (OnTriggerEnter / OnCollisionEnter) of the pairs that started,
//   stays (OnTriggerStay) of the trigger pairs touching in this step and the last one.
// Exits come first so a rider passing from one water patch into the next ends up wet.
// Within each group pairs go by the registration order of their colliders (the earlier
// collider of each pair first, then pairs by their later collider); within a pair the earlier
// collider's side hears first. One side is every behaviour of the collider's object, then,
// when its body sits on another object, every behaviour of that object, in component order.
// Disabled behaviours hear contacts too, as in the engine the game was made for.
//
// A collider that is disabled, deactivated or destroyed leaves its contacts silently: no exit
// is sent, as the engine the game was made for sends none. Touching again later is a new enter.
//
// Ray casts search the same z-sorted list. Between steps a ray first looks again at the
// colliders queued since the last look, as a step does; nothing else is looked at, so a ray on a
// long track costs the stretch it crosses.
//
// Nothing is allocated per step once the buffers have grown to the scene.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/WorldShape.h"

namespace engine {

class Behaviour;
class Collider;
class Collision;
class Rigidbody;

class PhysicsWorld : public WorldService {
  public:
    // Sliding friction between a pushed body and what it rests on.
    static constexpr float kFriction = 0.6f;
    // Colliders longer than this along z (the road's collision) are checked apart from the
    // sorted ones, so the sorted search stays short.
    static constexpr float kLongExtent = 64.0f;

    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    void OnObjectDestroyed(Object& object) override;

    Vector3 gravity{0.0f, -9.81f, 0.0f};
    bool queriesHitTriggers = true;
    float teleportDistance = 20.0f;

    // One physics step (the world calls it after each round of FixedUpdate).
    void Step();

    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                 QueryTriggerInteraction triggers, RaycastHit* hit);
    // Every hit, nearest first, into `out` (cleared first).
    void RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                    QueryTriggerInteraction triggers, std::vector<RaycastHit>& out);
    int RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> results,
                        float maxDistance, int layerMask, QueryTriggerInteraction triggers);

    // Contacts found by the last step.
    size_t contactCount() const { return previous_.size(); }
    bool AreTouching(const Collider* a, const Collider* b) const;

    // Colliders and bodies register themselves.
    void Add(Collider* collider);
    void Remove(Collider* collider);
    void Add(Rigidbody* body);
    void Remove(Rigidbody* body);
    // A collider whose object moved, turned active or inactive, or whose shape changed: a ray
    // cast looks at the queued colliders again instead of at every collider.
    void Queue(Collider* collider);

  private:
    struct Contact {
        uint64_t key = 0;
        Collider* a = nullptr;  // the earlier registered of the two
        Collider* b = nullptr;
        Ref<Collider> refA;
        Ref<Collider> refB;
        bool trigger = false;
        bool isNew = true;
        SweepHit hit;       // normal from b towards a
        Vector3 velocityA;  // as they met, before the push-out
        Vector3 velocityB;
    };
    enum class Event { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionExit };

    void MoveBodies(float dt);
    void Refresh(Collider* c);
    void RefreshAll();
    void RefreshQueued();
    void Reposition(Collider* c);
    void SortByZ();
    static float SortKey(const Collider* c);
    void FindContacts();
    void TestPair(Collider* moving, Collider* other);
    void Resolve(Contact& contact);
    void Dispatch(float dt);
    void Notify(Collider* self, Collider* other, Event event, Collision* collision);
    void NotifyPair(const Contact& contact, Event event, float dt);
    bool StillMeets(const Contact& contact) const;
    Vector3 VelocityOf(const Collider* c, float dt) const;
    template <class F>
    void ForEachRayCandidate(float zLo, float zHi, int layerMask, bool hitTriggers, F&& visit);
    bool PrepareRay(const Vector3& origin, const Vector3& direction, float& maxDistance, int layerMask,
                    QueryTriggerInteraction triggers, Vector3& unit, bool& hitTriggers, float& zLo,
                    float& zHi);
    void CollectRayHits(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                        QueryTriggerInteraction triggers, std::vector<RaycastHit>& out);

    World& world_;
    std::vector<Collider*> colliders_;  // registration order
    std::vector<Collider*> byZ_;        // by the z where they start; inactive and long ones last
    std::vector<Collider*> long_;
    std::vector<Collider*> moving_;  // active colliders of bodies, this step
    struct Span {
        float lo, hi;
    };
    std::vector<Span> movingSpan_;  // by moving_: the z each sweeps in this step
    std::vector<Collider*> queued_;  // moved since they were last looked at
    std::vector<Rigidbody*> bodies_;
    static constexpr size_t kStartingContacts = 256;
    std::vector<Contact> previous_;
    std::vector<Contact> current_;
    std::vector<Contact> exits_;
    std::vector<Ref<Behaviour>> receivers_;
    std::vector<RaycastHit> rayScratch_;
    uint32_t nextOrder_ = 1;
    uint32_t bodyEpoch_ = 1;
    uint32_t refreshedBodyEpoch_ = 0;
    uint32_t destroyEpoch_ = 0;  // grows with every object or component the world destroys  // the bodyEpoch_ every collider was last looked at under
    float maxShortExtent_ = 0.0f;
    bool sortDirty_ = true;
};

}  // namespace engine
