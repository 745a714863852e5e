#pragma once
// How components are copied when a live object is instantiated (Templates::Instantiate of a
// GameObject). A component type is copied only when it registered a copy function; the others
// are left out (with one warning per type). The Transform's placement, every Behaviour's enabled
// flag, and the hierarchy, names, tags, layers and active flags are always copied.
//
// A copy function copies the fields of `from` into the fresh `to` (already on the copied
// object, not awake yet). Fields that point into the copied hierarchy are moved over to the
// copies through the context, as a copied prefab's own references are:
//
//   CloneRegistry::Register<Image>([](const Image& from, Image& to, const CloneContext& c) {
//       to.color = from.color;
//       to.sprite = from.sprite;
//       to.target = c.Map(from.target);  // a Ref<Transform> inside the copy points at the copy
//   });
//
// Libraries register their own components once, at start (one call per type); a Transform
// subclass registers the same way, and its base placement is copied before its function runs.

#include <functional>
#include <typeindex>
#include <unordered_map>

#include "engine/core/GameObject.h"

namespace engine {

class CloneContext {
  public:
    // The copy of an object of the copied hierarchy; anything outside it maps to itself.
    template <class T>
    T* Map(T* original) const {
        if (!original) return nullptr;
        auto it = map_.find(original);
        return it == map_.end() ? original : static_cast<T*>(it->second);
    }
    template <class T>
    Ref<T> Map(const Ref<T>& original) const {
        return Ref<T>(Map(original.get()));
    }
    void Add(const Object* original, Object* copy) { map_[original] = copy; }

  private:
    std::unordered_map<const Object*, Object*> map_;
};

class CloneRegistry {
  public:
    struct Entry {
        // Adds a blank component of the type to the object.
        Component* (*add)(GameObject& object) = nullptr;
        std::function<void(const Component& from, Component& to, const CloneContext& context)> copy;
    };

    template <class T>
    static void Register(std::function<void(const T& from, T& to, const CloneContext& context)> copy) {
        static_assert(std::is_base_of_v<Component, T>);
        Entry e;
        e.add = [](GameObject& object) -> Component* { return object.AddComponent<T>(); };
        if (copy)
            e.copy = [copy = std::move(copy)](const Component& from, Component& to, const CloneContext& c) {
                copy(static_cast<const T&>(from), static_cast<T&>(to), c);
            };
        Set(typeid(T), std::move(e));
    }
    // A type copied by adding a blank one (for components without fields worth copying).
    template <class T>
    static void RegisterBlank() {
        Register<T>(nullptr);
    }

    static const Entry* Find(std::type_index type);
    static bool Has(std::type_index type) { return Find(type) != nullptr; }

  private:
    static void Set(std::type_index type, Entry entry);
};

}  // namespace engine
