/*
 * Stores local placement and derives world placement from the parent chain on demand. Setters
 * write local values, converting world ones through the parent, and end in Touch, which raises the
 * version, marks cached world values stale and then reports the change. SetParent also moves the
 * transform between child lists and the World's root list, and hands any change of active state to
 * the World.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"

namespace engine {

namespace {
Vector3 Mul(const Vector3& a, const Vector3& b) { return Vector3(a.x * b.x, a.y * b.y, a.z * b.z); }
Vector3 Div(const Vector3& a, const Vector3& b) {
    // An axis with zero scale cannot be inverted; it gives 0 instead of infinity or NaN.
    auto d = [](float x, float y) { return y == 0.0f ? 0.0f : x / y; };
    return Vector3(d(a.x, b.x), d(a.y, b.y), d(a.z, b.z));
}
}  // namespace

// The hierarchy is unlinked by the World before a transform goes away.
Transform::~Transform() = default;

const Transform::Placement& Transform::WorldPlacement() const {
    if (worldStale_) {
        if (parent_) {
            // Asking the parent first refreshes any stale ancestor, so a fresh transform never
            // sits below a stale one. MarkWorldStale's early stop depends on that.
            const Placement& up = parent_->WorldPlacement();
            // Scale, then rotate, then move: local x 3 under an unrotated parent at x 10 with
            // scale 2 lands at 3 * 2 + 10 = 16.
            world_.position = up.rotation * Mul(up.scale, localPosition_) + up.position;
            world_.rotation = up.rotation * localRotation_;
            world_.scale = Mul(up.scale, localScale_);
        } else {
            world_ = Placement{localPosition_, localRotation_, localScale_};
        }
        worldStale_ = false;
    }
    return world_;
}

void Transform::MarkWorldStale(bool always) {
    // `always` gets past this transform's own mark; the calls on its children still stop at those
    // already stale.
    if (worldStale_ && !always) return;
    worldStale_ = true;
    for (Transform* child : children_) child->MarkWorldStale();
}

void Transform::Touch() {
    ++version_;
    // Marking comes before the two notifications, so a callback that asks for a world value gets
    // the new one.
    MarkWorldStale();
    OnPlacementChanged();
    if (watchedBelow_) NotifyWatchers();
}

void Transform::WatchPlacement() {
    watchedHere_ = true;
    MarkWatchedUpwards();
}

// A marked transform's parents are all marked, so the climb stops at the first marked one.
void Transform::MarkWatchedUpwards() {
    for (Transform* t = this; t && !t->watchedBelow_; t = t->parent_) t->watchedBelow_ = true;
}

void Transform::NotifyWatchers() {
    if (watchedHere_)
        for (const auto& c : gameObject()->components_)
            if (c) c->OnWatchedPlacementChanged();
    for (Transform* child : children_)
        if (child->watchedBelow_) child->NotifyWatchers();
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* other) const {
    // Starts at this transform, so it counts as a child of itself; SetParent relies on that to
    // refuse itself as parent.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(this)) {
        Debug::LogError("SetParent: '" + std::string(name()) +
                        "' cannot become a child of its own descendant");
        return;
    }
    GameObject* go = gameObject();
    World& w = go->world();
    // World values and the active state are read while the old parent is still linked; afterwards
    // they would mix in the new one.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    bool wasActive = go->activeInHierarchy();

    if (parent_)
        std::erase(parent_->children_, this);
    else
        w.RemoveRoot(this);
    parent_ = parent;
    if (parent_)
        parent_->children_.push_back(this);
    else
        w.AddRoot(this);
    // The new ancestors may be unmarked, and a change above would then never reach the watchers in
    // this subtree.
    if (watchedBelow_ && parent_) parent_->MarkWatchedUpwards();

    if (worldPositionStays) {
        if (parent_) {
            // Solves parent * local = world for each part: a world scale of 3 under a parent scale
            // of 2 becomes 1.5. Without this step the local values stay and the object may jump.
            localRotation_ = Quaternion::Inverse(parent_->rotation()) * worldRot;
            localPosition_ = parent_->InverseTransformPoint(worldPos);
            localScale_ = Div(worldScale, parent_->lossyScale());
        } else {
            localRotation_ = worldRot;
            localPosition_ = worldPos;
            localScale_ = worldScale;
        }
    }
    Touch();

    // The object's own activeInHierarchy still reflects the old parent here, so the new state is
    // worked out from its own flag and the new parent. This comes last because activation runs
    // game callbacks, which should find links and placement finished.
    bool nowActive = go->activeSelf() && (!parent_ || parent_->gameObject()->activeInHierarchy());
    if (nowActive != wasActive && !go->IsPendingDestroy()) {
        if (nowActive)
            w.ActivateSubtree(go);
        else
            w.DeactivateSubtree(go);
    }
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        Debug::LogError("Transform child out of bounds: " + std::to_string(index) + " of '" +
                        std::string(name()) + "'");
        return nullptr;
    }
    return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    const std::vector<Transform*>& list = parent_ ? parent_->children_ : gameObject()->world().roots_;
    auto it = std::find(list.begin(), list.end(), this);
    // A transform missing from the list also reports 0.
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    std::vector<Transform*>& list = parent_ ? parent_->children_ : gameObject()->world().roots_;
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    // Clamped after the removal, so the index counts the remaining siblings: in a list of four,
    // SetAsLastSibling passes 4, which becomes 3, the end of the other three.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
    // World placement is unchanged by a reorder, but the version and OnPlacementChanged must still
    // tell caches and layout about it.
    Touch();
}

void Transform::SetAsLastSibling() {
    std::vector<Transform*>& list = parent_ ? parent_->children_ : gameObject()->world().roots_;
    SetSiblingIndex(static_cast<int>(list.size()));
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so a leading or doubled slash is harmless and an empty path
        // returns this transform. World::Find passes the rest of its path with the slash still in
        // front.
        if (part.empty()) continue;
        const Transform* next = nullptr;
        for (Transform* child : current->children_)
            if (child->gameObject()->name() == part) {
                next = child;
                // The first child of that name is final: if its branch lacks the rest of the path,
                // a later sibling of the same name is not tried.
                break;
            }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    Touch();
}
void Transform::SetLocalRotation(const Quaternion& q) {
    localRotation_ = q;
    Touch();
}
void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    Touch();
}

// A root's local values are its world values, so the getters skip the cache for it.
Vector3 Transform::position() const { return parent_ ? WorldPlacement().position : localPosition_; }

Quaternion Transform::rotation() const { return parent_ ? WorldPlacement().rotation : localRotation_; }

Vector3 Transform::lossyScale() const { return parent_ ? WorldPlacement().scale : localScale_; }

void Transform::SetPosition(const Vector3& p) {
    // On an axis where the parent's world scale is 0, the local value becomes 0 and the requested
    // position is not reached.
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    Touch();
}

void Transform::SetRotation(const Quaternion& q) {
    localRotation_ = parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q;
    Touch();
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    const Placement& w = WorldPlacement();
    return w.rotation * Mul(w.scale, local) + w.position;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    const Placement& w = WorldPlacement();
    // Undoes TransformPoint in reverse order: world x 16 minus 10, divided by scale 2, gives back
    // 3.
    Vector3 rel = Quaternion::Inverse(w.rotation) * (world - w.position);
    return Div(rel, w.scale);
}

void Transform::Translate(const Vector3& delta, bool relativeToSelf) {
    // TransformDirection rotates without scaling, so delta is a distance in world units even under
    // a scaled parent.
    SetPosition(position() + (relativeToSelf ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulers, bool relativeToSelf) {
    Quaternion q = Quaternion::Euler(eulers);
    if (relativeToSelf)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    Vector3 dir = target - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation is left as it
    // was.
    if (dir.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

}  // namespace engine
