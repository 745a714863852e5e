#pragma once
// A part attached to a GameObject. Behaviour (enabled, lifecycle) derives from it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class World;
class Component;

namespace detail {
template <class T>
struct ComponentCastAnswers;
uint32_t ComponentClassKey(const Component& component);
}  // namespace detail

class Component : public Object {
  public:
    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    World& world() const;
    std::string_view name() const override;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // This component as a Behaviour, or null: one virtual call where a dynamic_cast would compare
    // type names on every contact and message of a frame.
    virtual class Behaviour* AsBehaviour() { return nullptr; }

    // After Transform::WatchPlacement: the object (or a parent) moved, was re-parented, or turned
    // active or inactive. Called inside the change, so it should only take note.
    virtual void OnWatchedPlacementChanged() {}

  protected:
    // Called once the component sits on its object, before any lifecycle callback.
    virtual void OnAttached() {}

  private:
    friend class GameObject;
    friend class World;
    template <class T>
    friend struct detail::ComponentCastAnswers;
    friend uint32_t detail::ComponentClassKey(const Component& component);
    GameObject* gameObject_ = nullptr;
    // The number of this component's class for ComponentCast (0 until first asked).
    mutable uint32_t classKey_ = 0;
};

}  // namespace engine
