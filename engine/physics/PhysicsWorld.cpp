#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr uint64_t kSeed = 1469598103934665603ull;

uint64_t Mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h * 1099511628211ull;
}

uint64_t PairKey(uint32_t a, uint32_t b) { return (uint64_t(a) << 32) | uint64_t(b); }

bool IsDynamic(const Rigidbody* body) { return body && !body->isKinematic(); }

// std::fmin and std::fmax, answered inline: the other operand when one is NaN, else the lesser
// (greater). The contact pass asks tens of millions of times a day, and the library calls were a
// good part of its cost. What they give here is only ever compared, never kept.
float Lesser(float a, float b) { return a < b || std::isnan(b) ? a : b; }
float Greater(float a, float b) { return a > b || std::isnan(b) ? a : b; }

Vector3 Frozen(Vector3 v, int flags, int fx, int fy, int fz) {
    if (flags & fx) v.x = 0.0f;
    if (flags & fy) v.y = 0.0f;
    if (flags & fz) v.z = 0.0f;
    return v;
}

// How far a must move along n (from b towards a) to stop overlapping b.
float DepthAlong(const WorldShape& a, const WorldShape& b, const Vector3& n) {
    auto reach = [&](const WorldShape& s) {
        if (s.kind == WorldShape::Kind::Sphere) return s.radius;
        return s.half.x * std::fabs(Vector3::Dot(s.axis[0], n)) +
               s.half.y * std::fabs(Vector3::Dot(s.axis[1], n)) +
               s.half.z * std::fabs(Vector3::Dot(s.axis[2], n));
    };
    return reach(a) + reach(b) - Vector3::Dot(a.center - b.center, n);
}

}  // namespace

PhysicsWorld::PhysicsWorld(World& world) : world_(world) {
    // Room for a race's worth of contacts, so steps do not grow them one at a time: the field
    // bunched over a row of items touches more than 128 pairs at once now and then.
    previous_.reserve(kStartingContacts);
    current_.reserve(kStartingContacts);
    exits_.reserve(kStartingContacts / 2);
    receivers_.reserve(16);
    // The long colliders are listed anew at each re-sort, which may come in the middle of a race
    // (a ray cast after colliders woke or moved): the list keeps room for a level's worth.
    long_.reserve(64);
    world_.AddPhaseHook(Phase::FixedStep, this, [this] { Step(); });
}

void PhysicsWorld::OnObjectDestroyed(Object& /*object*/) { ++destroyEpoch_; }

PhysicsWorld::~PhysicsWorld() {
    world_.RemovePhaseHooks(this);
    for (Collider* c : colliders_) c->physics_ = nullptr;
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::Add(Collider* collider) {
    collider->state_ = {};
    collider->state_.order = nextOrder_++;
    colliders_.push_back(collider);
    byZ_.push_back(collider);
    sortDirty_ = true;
    Queue(collider);
}

void PhysicsWorld::Queue(Collider* collider) {
    if (collider->state_.queued) return;
    collider->state_.queued = true;
    queued_.push_back(collider);
}

void PhysicsWorld::Remove(Collider* collider) {
    std::erase(colliders_, collider);
    std::erase(byZ_, collider);
    std::erase(long_, collider);
    std::erase(moving_, collider);
    sortDirty_ = true;  // the places of the colliders after it are stale
    if (collider->state_.queued) std::erase(queued_, collider);
    collider->physics_ = nullptr;
    // Contacts are left alone (this may run inside a callback of the contact loop): they hold
    // handles, checked before every use, and their pair keys are never given out again.
}

void PhysicsWorld::Add(Rigidbody* body) {
    bodies_.push_back(body);
    ++bodyEpoch_;
}

void PhysicsWorld::Remove(Rigidbody* body) {
    std::erase(bodies_, body);
    ++bodyEpoch_;
    for (Collider* c : colliders_)
        if (c->state_.body == body) c->state_.body = nullptr;
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::Step() {
    float dt = world_.time().fixedDeltaTime;
    MoveBodies(dt);
    RefreshAll();

    moving_.clear();
    float teleport2 = teleportDistance * teleportDistance;
    for (Collider* c : colliders_) {
        auto& s = c->state_;
        s.motion = Vector3::zero();
        if (!s.active || !s.body) continue;
        if (s.hasPrevious) {
            Vector3 m = s.shape.center - s.previousCenter;
            if (m.sqrMagnitude() <= teleport2) s.motion = m;
        }
        moving_.push_back(c);
    }

    FindContacts();
    std::sort(current_.begin(), current_.end(),
              [](const Contact& x, const Contact& y) { return x.key < y.key; });
    for (Contact& c : current_)
        if (!c.trigger) Resolve(c);

    for (Collider* c : colliders_) {
        auto& s = c->state_;
        if (!s.active) continue;
        s.previousCenter = s.shape.center;
        s.hasPrevious = true;
    }

    Dispatch(dt);
    std::swap(previous_, current_);
    current_.clear();
}

void PhysicsWorld::MoveBodies(float dt) {
    for (Rigidbody* rb : bodies_) {
        if (!rb->gameObject()->activeInHierarchy()) continue;
        Transform* t = rb->transform();
        if (rb->hasMovePosition_) {
            t->SetPosition(rb->movePosition_);
            rb->hasMovePosition_ = false;
        }
        if (rb->hasMoveRotation_) {
            t->SetRotation(rb->moveRotation_);
            rb->hasMoveRotation_ = false;
        }
        if (rb->isKinematic_) continue;

        namespace RC = RigidbodyConstraints;
        Vector3 v = rb->velocity_ + rb->pendingVelocityChange_ + rb->pendingStepAcceleration_ * dt;
        rb->pendingVelocityChange_ = Vector3::zero();
        rb->pendingStepAcceleration_ = Vector3::zero();
        if (rb->useGravity_) v += gravity * dt;
        if (rb->drag_ > 0.0f) v *= std::fmax(0.0f, 1.0f - rb->drag_ * dt);
        v = Frozen(v, rb->constraints_, RC::FreezePositionX, RC::FreezePositionY, RC::FreezePositionZ);
        rb->velocity_ = v;
        if (v.sqrMagnitude() > 0.0f) t->SetPosition(t->position() + v * dt);

        Vector3 w = rb->angularVelocity_;
        if (rb->angularDrag_ > 0.0f) w *= std::fmax(0.0f, 1.0f - rb->angularDrag_ * dt);
        w = Frozen(w, rb->constraints_, RC::FreezeRotationX, RC::FreezeRotationY, RC::FreezeRotationZ);
        rb->angularVelocity_ = w;
        float speed = w.magnitude();
        if (speed > 0.0f)
            t->SetRotation(Quaternion::AngleAxis(speed * dt * Mathf::Rad2Deg, w / speed) * t->rotation());
    }
}

void PhysicsWorld::Refresh(Collider* c) {
    auto& s = c->state_;
    GameObject* go = c->gameObject();
    if (!c->enabled_ || !go->activeInHierarchy()) {
        if (s.active) {
            s.active = false;
            sortDirty_ = true;
        }
        s.hasPrevious = false;
        return;
    }
    // Whether anything up the chain moved: the transforms' own change counters, cheaply.
    uint64_t structure = kSeed;
    uint64_t placement = Mix(kSeed, c->shapeVersion_);
    for (const Transform* t = c->transform(); t; t = t->parent()) {
        structure = Mix(structure, reinterpret_cast<uintptr_t>(t));
        placement = Mix(placement, t->version());
    }
    placement = Mix(placement, structure);
    if (structure != s.structure || s.bodyEpoch != bodyEpoch_) {
        s.structure = structure;
        s.bodyEpoch = bodyEpoch_;
        s.body = c->GetComponentInParent<Rigidbody>();
    }
    if (placement == s.placement && s.active) return;
    s.placement = placement;
    bool wasActive = s.active;
    bool wasLong = s.isLong;
    s.shape = c->ComputeShape();
    const Vector3 e = s.shape.Extents();
    s.extents = e;
    s.zMin = s.shape.center.z - e.z;
    s.zMax = s.shape.center.z + e.z;
    s.isLong = s.zMax - s.zMin > kLongExtent;
    bool active = !s.shape.IsDegenerate();
    if (!active) s.hasPrevious = false;
    s.active = active;
    if (active != wasActive || s.isLong != wasLong) {
        sortDirty_ = true;  // it joins or leaves the sorted stretch or the long list
    } else if (active && !s.isLong) {
        maxShortExtent_ = std::fmax(maxShortExtent_, s.zMax - s.zMin);
        if (!sortDirty_) Reposition(c);
    }
}

// One collider moved along z while the rest of the list stays sorted: it slides to its place,
// which for a rider is a step or two.
void PhysicsWorld::Reposition(Collider* c) {
    float k = SortKey(c);
    size_t i = c->state_.zIndex;
    while (i > 0 && SortKey(byZ_[i - 1]) > k) {
        byZ_[i] = byZ_[i - 1];
        byZ_[i]->state_.zIndex = static_cast<uint32_t>(i);
        --i;
    }
    while (i + 1 < byZ_.size() && SortKey(byZ_[i + 1]) < k) {
        byZ_[i] = byZ_[i + 1];
        byZ_[i]->state_.zIndex = static_cast<uint32_t>(i);
        ++i;
    }
    byZ_[i] = c;
    c->state_.zIndex = static_cast<uint32_t>(i);
}

// Only the colliders queued since the last look can stand elsewhere (a move up their chain, a
// change of activity or of shape queues them), so a step costs the colliders that changed. A body
// added or removed anywhere may change which body any collider moves with: then all are looked at.
void PhysicsWorld::RefreshAll() {
    if (refreshedBodyEpoch_ != bodyEpoch_) {
        refreshedBodyEpoch_ = bodyEpoch_;
        for (Collider* c : colliders_) Queue(c);
    }
    RefreshQueued();
}

// Between steps only the colliders whose objects changed are looked at again, so a ray costs
// the stretch of the track it crosses rather than every collider of the scene.
void PhysicsWorld::RefreshQueued() {
    for (size_t i = 0; i < queued_.size(); ++i) {
        Collider* c = queued_[i];
        c->state_.queued = false;
        Refresh(c);
    }
    queued_.clear();
    if (sortDirty_) SortByZ();
}

// Inactive and long colliders sort last, where no search along z reaches them.
float PhysicsWorld::SortKey(const Collider* c) {
    const auto& s = c->state_;
    return s.active && !s.isLong ? s.zMin : kInf;
}

void PhysicsWorld::SortByZ() {
    auto key = SortKey;
    // Insertion sort: between steps the order barely changes, so this is one pass.
    for (size_t i = 1; i < byZ_.size(); ++i) {
        Collider* x = byZ_[i];
        float k = key(x);
        size_t j = i;
        while (j > 0 && key(byZ_[j - 1]) > k) {
            byZ_[j] = byZ_[j - 1];
            --j;
        }
        byZ_[j] = x;
    }
    for (size_t i = 0; i < byZ_.size(); ++i) byZ_[i]->state_.zIndex = static_cast<uint32_t>(i);
    long_.clear();
    maxShortExtent_ = 0.0f;
    for (Collider* c : colliders_) {
        const auto& s = c->state_;
        if (!s.active) continue;
        if (s.isLong)
            long_.push_back(c);
        else
            maxShortExtent_ = std::fmax(maxShortExtent_, s.zMax - s.zMin);
    }
    sortDirty_ = false;
}

void PhysicsWorld::FindContacts() {
    current_.clear();
    // Where along z each moving collider reaches in this step, taken once for both passes.
    movingSpan_.clear();
    for (Collider* m : moving_) {
        const auto& sm = m->state_;
        movingSpan_.push_back({Lesser(sm.zMin, sm.zMin - sm.motion.z), Greater(sm.zMax, sm.zMax - sm.motion.z)});
    }
    for (size_t i = 0; i < moving_.size(); ++i) {
        Collider* m = moving_[i];
        const float lo = movingSpan_[i].lo;
        const float hi = movingSpan_[i].hi;
        float from = lo - maxShortExtent_;
        auto it = std::lower_bound(byZ_.begin(), byZ_.end(), from,
                                   [](const Collider* c, float v) { return SortKey(c) < v; });
        for (; it != byZ_.end() && SortKey(*it) <= hi; ++it) {
            Collider* c = *it;
            if (c->state_.body || c->state_.zMax < lo) continue;
            TestPair(m, c);
        }
        for (Collider* c : long_) {
            if (c->state_.body || c->state_.zMax < lo || c->state_.zMin > hi) continue;
            TestPair(m, c);
        }
    }
    // Bodies against bodies: few (the riders), each against each.
    for (size_t i = 0; i < moving_.size(); ++i) {
        const Span si = movingSpan_[i];
        for (size_t j = i + 1; j < moving_.size(); ++j) {
            const Span& sj = movingSpan_[j];
            if (sj.hi < si.lo || sj.lo > si.hi) continue;
            TestPair(moving_[i], moving_[j]);
        }
    }
}

void PhysicsWorld::TestPair(Collider* moving, Collider* other) {
    const auto& sa = moving->state_;
    const auto& sb = other->state_;
    if (sa.body == sb.body) return;
    bool trigger = moving->isTrigger_ || other->isTrigger_;
    if (!trigger && !IsDynamic(sa.body) && !IsDynamic(sb.body)) return;

    // The boxes swept in this step must meet across x and y too.
    const Vector3& ea = sa.extents;
    const Vector3& eb = sb.extents;
    Vector3 aMin = Vector3::Min(sa.shape.center - ea, sa.shape.center - ea - sa.motion);
    Vector3 aMax = Vector3::Max(sa.shape.center + ea, sa.shape.center + ea - sa.motion);
    Vector3 bMin = Vector3::Min(sb.shape.center - eb, sb.shape.center - eb - sb.motion);
    Vector3 bMax = Vector3::Max(sb.shape.center + eb, sb.shape.center + eb - sb.motion);
    if (aMax.x < bMin.x || bMax.x < aMin.x || aMax.y < bMin.y || bMax.y < aMin.y) return;

    // Seen from the earlier collider of the pair.
    bool swap = sb.order < sa.order;
    Collider* first = swap ? other : moving;
    Collider* second = swap ? moving : other;
    const auto& s1 = first->state_;
    const auto& s2 = second->state_;
    const WorldShape start1 = s1.shape.Translated(-s1.motion);
    const WorldShape start2 = s2.shape.Translated(-s2.motion);
    const Vector3 relative = s1.motion - s2.motion;
    SweepHit hit;
    // A trigger pair only needs to know that they met; a solid one how, for the push-out.
    if (!(trigger ? Meets(start1, relative, start2) : Sweep(start1, relative, start2, hit))) return;
    Contact c;
    c.key = PairKey(s1.order, s2.order);
    c.a = first;
    c.b = second;
    c.refA = first;
    c.refB = second;
    c.trigger = trigger;
    c.hit = hit;
    current_.push_back(c);
}

// Pushes the non-kinematic side(s) out of the solid contact and stops them moving into it.
void PhysicsWorld::Resolve(Contact& contact) {
    auto& sa = contact.a->state_;
    auto& sb = contact.b->state_;
    float dt = world_.time().fixedDeltaTime;
    contact.velocityA = VelocityOf(contact.a, dt);
    contact.velocityB = VelocityOf(contact.b, dt);
    Rigidbody* ra = IsDynamic(sa.body) ? sa.body : nullptr;
    Rigidbody* rb = IsDynamic(sb.body) ? sb.body : nullptr;
    if (!ra && !rb) return;
    float wa = 0.0f;
    float wb = 0.0f;
    if (ra && rb) {
        wa = rb->mass_ / (ra->mass_ + rb->mass_);
        wb = 1.0f - wa;
    } else {
        wa = ra ? 1.0f : 0.0f;
        wb = rb ? 1.0f : 0.0f;
    }

    Vector3 n = contact.hit.normal;
    float depth = 0.0f;
    if (contact.hit.startedInside) {
        Vector3 pn;
        if (Penetration(sa.shape, sb.shape, pn, depth)) n = pn;
    } else {
        // Met during the motion: out the way it came in, even when it went right through.
        depth = DepthAlong(sa.shape, sb.shape, n);
    }
    contact.hit.normal = n;

    namespace RC = RigidbodyConstraints;
    auto push = [](Rigidbody* body, Collider* c, Vector3 delta) {
        delta =
            Frozen(delta, body->constraints_, RC::FreezePositionX, RC::FreezePositionY, RC::FreezePositionZ);
        Transform* t = body->transform();
        t->SetPosition(t->position() + delta);
        c->state_.shape.center += delta;
    };
    if (depth > 0.0f) {
        if (ra) push(ra, contact.a, n * (depth * wa));
        if (rb) push(rb, contact.b, n * (-depth * wb));
    }

    Vector3 va = contact.velocityA;
    Vector3 vb = contact.velocityB;
    float closing = Vector3::Dot(va - vb, n);
    if (closing >= 0.0f) return;
    auto slide = [&](Rigidbody* body, const Vector3& otherVelocity, float removed) {
        Vector3 rel = body->velocity_ - otherVelocity;
        Vector3 tangent = rel - n * Vector3::Dot(rel, n);
        float speed = tangent.magnitude();
        if (speed <= 0.0f) return;
        float cut = std::fmin(speed, kFriction * removed);
        body->velocity_ -= tangent * (cut / speed);
    };
    if (ra && rb) {
        ra->velocity_ -= n * (closing * wa);
        rb->velocity_ += n * (closing * wb);
    } else if (ra) {
        ra->velocity_ -= n * closing;
        slide(ra, vb, -closing);
    } else {
        rb->velocity_ += n * closing;
        slide(rb, va, -closing);
    }
}

Vector3 PhysicsWorld::VelocityOf(const Collider* c, float dt) const {
    const Rigidbody* body = c->state_.body;
    if (!body) return Vector3::zero();
    if (body->isKinematic_) return dt > 0.0f ? c->state_.motion / dt : Vector3::zero();
    return body->velocity_;
}

// ---------------------------------------------------------------- callbacks

bool PhysicsWorld::StillMeets(const Contact& contact) const {
    Collider* a = contact.refA.get();
    Collider* b = contact.refB.get();
    if (!a || !b) return false;
    return a->enabled_ && b->enabled_ && a->gameObject()->activeInHierarchy() &&
           b->gameObject()->activeInHierarchy();
}

void PhysicsWorld::Dispatch(float dt) {
    // Which pairs are new and which stopped: both lists are sorted by pair.
    exits_.clear();
    size_t i = 0;
    for (Contact& c : current_) {
        while (i < previous_.size() && previous_[i].key < c.key) exits_.push_back(previous_[i++]);
        if (i < previous_.size() && previous_[i].key == c.key) {
            if (previous_[i].trigger == c.trigger) c.isNew = false;
            // A pair that changed kind (a collider became a trigger) just starts over.
            ++i;
        }
    }
    while (i < previous_.size()) exits_.push_back(previous_[i++]);

    for (const Contact& c : exits_) {
        Collider* a = c.refA.get();
        Collider* b = c.refB.get();
        // Gone, disabled or deactivated: left without a word. Otherwise they moved apart.
        if (!a || !b || !a->state_.active || !b->state_.active) continue;
        if (a->isTrigger_ || b->isTrigger_) {
            if (c.trigger) NotifyPair(c, Event::TriggerExit, dt);
        } else if (!c.trigger) {
            NotifyPair(c, Event::CollisionExit, dt);
        }
    }
    for (const Contact& c : current_)
        if (c.isNew) NotifyPair(c, c.trigger ? Event::TriggerEnter : Event::CollisionEnter, dt);
    for (const Contact& c : current_)
        if (!c.isNew && c.trigger) NotifyPair(c, Event::TriggerStay, dt);
}

void PhysicsWorld::NotifyPair(const Contact& contact, Event event, float dt) {
    if (!StillMeets(contact)) return;
    Collider* a = contact.a;
    Collider* b = contact.b;
    if (event == Event::CollisionEnter || event == Event::CollisionExit) {
        // An enter reports how they met; an exit how they move apart now.
        bool enter = event == Event::CollisionEnter;
        Vector3 va = enter ? contact.velocityA : VelocityOf(a, dt);
        Vector3 vb = enter ? contact.velocityB : VelocityOf(b, dt);
        auto objectOf = [](Collider* c) {
            Rigidbody* body = c->state_.body;
            return body ? body->gameObject() : c->gameObject();
        };
        Vector3 point = b->state_.shape.ClosestPoint(a->state_.shape.center);
        float depth = 0.0f;
        Vector3 pn;
        float separation = Penetration(a->state_.shape, b->state_.shape, pn, depth) ? -depth : 0.0f;
        Collision seenByA(b, b->state_.body, objectOf(b), vb - va);
        if (event == Event::CollisionEnter) seenByA.SetContact({point, contact.hit.normal, a, b, separation});
        Notify(a, b, event, &seenByA);
        if (!StillMeets(contact)) return;
        Collision seenByB(a, a->state_.body, objectOf(a), va - vb);
        if (event == Event::CollisionEnter)
            seenByB.SetContact({point, -contact.hit.normal, b, a, separation});
        Notify(b, a, event, &seenByB);
        return;
    }
    Notify(a, b, event, nullptr);
    if (!StillMeets(contact)) return;
    Notify(b, a, event, nullptr);
}

void PhysicsWorld::Notify(Collider* self, Collider* other, Event event, Collision* collision) {
    // A stay is sent every step of a contact: behaviours whose OnTriggerStay is the empty default
    // are left out once it has run, and a side found with no one listening is passed over until
    // a component comes or goes (a behaviour never starts listening again on its own).
    const bool stay = event == Event::TriggerStay;
    auto& s = self->state_;
    GameObject* go = self->gameObject();
    Rigidbody* body = s.body;
    GameObject* bodyObject = body && body->gameObject() != go ? body->gameObject() : nullptr;
    const size_t components = go->components().size() + (bodyObject ? bodyObject->components().size() : 0);
    if (stay && s.silentStay && s.silentEpoch == destroyEpoch_ && s.silentBody == body &&
        s.silentComponents == components)
        return;
    receivers_.clear();
    auto collect = [this, stay](GameObject* from) {
        for (const auto& comp : from->components())
            if (Behaviour* b = comp->AsBehaviour(); b && (!stay || b->hearsTriggerStay())) receivers_.emplace_back(b);
    };
    collect(go);
    if (bodyObject) collect(bodyObject);
    if (receivers_.empty()) {
        // A component added since shows in the count, one removed in the epoch.
        if (stay) {
            s.silentStay = true;
            s.silentEpoch = destroyEpoch_;
            s.silentComponents = components;
            s.silentBody = body;
        }
        return;
    }
    Ref<Collider> otherRef(other);
    for (const Ref<Behaviour>& ref : receivers_) {
        Behaviour* r = ref.get();
        if (!r || r->IsPendingDestroy()) continue;
        if (!otherRef) return;  // the other collider was destroyed by an earlier receiver
        switch (event) {
            case Event::TriggerEnter:
                r->OnTriggerEnter(other);
                break;
            case Event::TriggerStay:
                r->OnTriggerStay(other);
                break;
            case Event::TriggerExit:
                r->OnTriggerExit(other);
                break;
            case Event::CollisionEnter:
                r->OnCollisionEnter(*collision);
                break;
            case Event::CollisionExit:
                r->OnCollisionExit(*collision);
                break;
        }
    }
}

bool PhysicsWorld::AreTouching(const Collider* a, const Collider* b) const {
    if (!a || !b) return false;
    uint32_t x = a->state_.order;
    uint32_t y = b->state_.order;
    uint64_t key = x < y ? PairKey(x, y) : PairKey(y, x);
    return std::any_of(previous_.begin(), previous_.end(), [key](const Contact& c) { return c.key == key; });
}

// ---------------------------------------------------------------- ray casts

template <class F>
void PhysicsWorld::ForEachRayCandidate(float zLo, float zHi, int layerMask, bool hitTriggers, F&& visit) {
    RefreshQueued();
    auto usable = [&](Collider* c) {
        const auto& s = c->state_;
        if (!s.active || s.zMax < zLo || s.zMin > zHi) return false;
        if (!(layerMask & (1 << (c->gameObject()->layer() & 31)))) return false;
        return hitTriggers || !c->isTrigger_;
    };
    auto key = SortKey;
    auto it = std::lower_bound(byZ_.begin(), byZ_.end(), zLo - maxShortExtent_,
                               [&](const Collider* c, float v) { return key(c) < v; });
    for (; it != byZ_.end() && key(*it) <= zHi; ++it)
        if (usable(*it)) visit(*it);
    for (Collider* c : long_)
        if (usable(c)) visit(c);
}

bool PhysicsWorld::PrepareRay(const Vector3& origin, const Vector3& direction, float& maxDistance,
                              int /*layerMask*/, QueryTriggerInteraction triggers, Vector3& unit,
                              bool& hitTriggers, float& zLo, float& zHi) {
    float len = direction.magnitude();
    if (!(len > 1e-12f) || !(maxDistance >= 0.0f) || !std::isfinite(len)) return false;
    unit = direction / len;
    if (maxDistance > 1e30f) maxDistance = 1e30f;
    hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                  (triggers == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
    float endZ = origin.z + unit.z * maxDistance;
    zLo = std::fmin(origin.z, endZ);
    zHi = std::fmax(origin.z, endZ);
    return true;
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                           QueryTriggerInteraction triggers, RaycastHit* hit) {
    Vector3 unit;
    bool hitTriggers = false;
    float zLo = 0.0f, zHi = 0.0f;
    if (!PrepareRay(origin, direction, maxDistance, layerMask, triggers, unit, hitTriggers, zLo, zHi))
        return false;
    Collider* best = nullptr;
    float bestDistance = maxDistance;
    Vector3 bestNormal;
    ForEachRayCandidate(zLo, zHi, layerMask, hitTriggers, [&](Collider* c) {
        float d = 0.0f;
        Vector3 n;
        if (!RayCast(c->state_.shape, origin, unit, bestDistance, d, n)) return;
        if (best && d == bestDistance && c->state_.order > best->state_.order) return;
        best = c;
        bestDistance = d;
        bestNormal = n;
    });
    if (!best) return false;
    if (hit) {
        hit->collider = best;
        hit->distance = bestDistance;
        hit->point = origin + unit * bestDistance;
        hit->normal = bestNormal;
    }
    return true;
}

void PhysicsWorld::CollectRayHits(const Vector3& origin, const Vector3& direction, float maxDistance,
                                  int layerMask, QueryTriggerInteraction triggers,
                                  std::vector<RaycastHit>& out) {
    out.clear();
    Vector3 unit;
    bool hitTriggers = false;
    float zLo = 0.0f, zHi = 0.0f;
    if (!PrepareRay(origin, direction, maxDistance, layerMask, triggers, unit, hitTriggers, zLo, zHi)) return;
    ForEachRayCandidate(zLo, zHi, layerMask, hitTriggers, [&](Collider* c) {
        float d = 0.0f;
        Vector3 n;
        if (!RayCast(c->state_.shape, origin, unit, maxDistance, d, n)) return;
        out.push_back({origin + unit * d, n, d, c});
    });
    std::sort(out.begin(), out.end(), [](const RaycastHit& x, const RaycastHit& y) {
        if (x.distance != y.distance) return x.distance < y.distance;
        return x.collider->state_.order < y.collider->state_.order;
    });
}

void PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                              int layerMask, QueryTriggerInteraction triggers, std::vector<RaycastHit>& out) {
    CollectRayHits(origin, direction, maxDistance, layerMask, triggers, out);
}

int PhysicsWorld::RaycastNonAlloc(const Vector3& origin, const Vector3& direction,
                                  std::span<RaycastHit> results, float maxDistance, int layerMask,
                                  QueryTriggerInteraction triggers) {
    CollectRayHits(origin, direction, maxDistance, layerMask, triggers, rayScratch_);
    size_t n = std::min(results.size(), rayScratch_.size());
    std::copy_n(rayScratch_.begin(), n, results.begin());
    return static_cast<int>(n);
}

}  // namespace engine
