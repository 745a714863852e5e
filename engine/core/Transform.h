#pragma once
// Placement in the hierarchy: parent, ordered children and local position, rotation and scale.
// World values (position, rotation, lossy scale) are computed from the chain of parents the first
// time they are asked for after a change, and kept: a change of local placement or of parent marks
// this transform and every descendant stale, and the next question computes them again from the
// parent's, in the same float operations, so they are bit for bit what computing them afresh gives.
// A stale transform's descendants are all stale, so marking stops at one already marked.
// Getters carry the engine's property names (position(), localScale()); setters are Set...().

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Transform : public Component {
  public:
    Transform() = default;
    ~Transform() override;

    Transform* parent() const { return parent_; }
    Transform* root() const;
    // Keeps the world placement by default, as the engine does.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    // Null (with an error line) when the index is out of range.
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* other) const;
    // Finds a descendant by a path of names ("a/b/c"), inactive objects included. Null when missing.
    Transform* Find(std::string_view path) const;

    const Vector3& localPosition() const { return localPosition_; }
    const Quaternion& localRotation() const { return localRotation_; }
    const Vector3& localScale() const { return localScale_; }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalPosition(const Vector3& p);
    void SetLocalRotation(const Quaternion& q);
    void SetLocalScale(const Vector3& s);
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    Vector3 lossyScale() const;
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const {
        return Quaternion::Inverse(rotation()) * world;
    }
    void Translate(const Vector3& delta, bool relativeToSelf = true);
    void Rotate(const Vector3& eulers, bool relativeToSelf = true);
    void LookAt(const Vector3& target, const Vector3& worldUp = Vector3::up());

    // Increases whenever the local placement of this transform changes (for caches and layout).
    uint32_t version() const { return version_; }

    // For components that keep where their object stands (colliders): from now on, a change of
    // placement of this transform or of any parent, a re-parenting, or the object turning active
    // or inactive calls Component::OnWatchedPlacementChanged on this object's components. The
    // transform and its parents are marked, so a change walks only the marked part of a subtree.
    // The marks are never taken back: a stale one costs a short walk, never a missed change.
    void WatchPlacement();

  protected:
    // Called when the placement changes; RectTransform marks its layout dirty here.
    virtual void OnPlacementChanged() {}

  private:
    friend class World;
    friend class GameObject;
    struct Placement {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    const Placement& WorldPlacement() const;
    // Marks this transform and its descendants stale (all of them when `always`, else down to the
    // first already stale).
    void MarkWorldStale(bool always = false);
    void Touch();
    void MarkWatchedUpwards();
    void NotifyWatchers();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_ = Vector3::zero();
    Quaternion localRotation_ = Quaternion::identity();
    Vector3 localScale_ = Vector3::one();
    uint32_t version_ = 0;
    mutable Placement world_{};
    mutable bool worldStale_ = true;
    bool watchedBelow_ = false;  // this transform or a descendant has watchers
    bool watchedHere_ = false;   // a component of this object watches
};

}  // namespace engine
