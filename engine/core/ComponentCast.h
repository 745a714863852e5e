#pragma once
// The type test behind GetComponent, GetComponentsInChildren and FindObjectOfType.
//
// A search asks each component in turn "are you a T?". dynamic_cast answers by walking the class
// tree and comparing type names: a few hundred instructions a component, and a search of the world
// asks every component of every object. The answer depends only on the component's own (most
// derived) class, so it is learnt once per class and T and read from a table after that:
//   - a component's class gets a small number the first time one of its kind is asked about, kept
//     on the component;
//   - each T has a table by that number: not asked yet, yes or no. The first question for a class
//     asks dynamic_cast and writes its answer down.
// The answer is dynamic_cast's for every component on an object: a component joins its object after
// its constructor has run and leaves it before its destructor runs, so its class never changes
// while it can be found. T derived from Component is reached with a static_cast once the table says
// yes; any other T (an interface such as a pointer handler) stays a plain dynamic_cast.
// The tables are the process's, shared by every World, and filled on the engine's one thread.
// The first kFixedClasses class numbers have their answers in a fixed table made with the
// program, so a class asked about for the first time mid-race (a rider's first crash) costs no
// allocation; numbers past it (a program with more component classes) go to a growing list.

#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
namespace detail {

// The number of the component's class (1, 2, ...), given on first use and kept on the component.
uint32_t ComponentClassKey(const Component& component);

inline constexpr uint32_t kFixedClasses = 512;

template <class T>
struct ComponentCastAnswers {
    enum : uint8_t { kUnknown = 0, kYes = 1, kNo = 2 };
    static constinit inline uint8_t fixed[kFixedClasses] = {};
    // Answers for class numbers from kFixedClasses on, by number - kFixedClasses.
    static constinit inline std::vector<uint8_t> beyond;

    static uint8_t& Slot(uint32_t key) {
        if (key < kFixedClasses) return fixed[key];
        const uint32_t at = key - kFixedClasses;
        if (beyond.size() <= at) beyond.resize(at + 1, kUnknown);
        return beyond[at];
    }
    static bool Learn(Component* component, uint32_t key) {
        const bool yes = dynamic_cast<T*>(component) != nullptr;
        Slot(key) = yes ? kYes : kNo;
        return yes;
    }
    static bool Is(Component* component) {
        const uint32_t key = component->classKey_ ? component->classKey_ : ComponentClassKey(*component);
        const uint8_t answer = key < kFixedClasses ? fixed[key] : Slot(key);
        if (answer != kUnknown) return answer == kYes;
        return Learn(component, key);
    }
};

}  // namespace detail

// The component as a T, or null: what dynamic_cast<T*>(component) gives, without its cost.
template <class T>
T* ComponentCast(Component* component) {
    if constexpr (std::is_base_of_v<Component, T>) {
        using Bare = std::remove_cv_t<T>;
        return detail::ComponentCastAnswers<Bare>::Is(component) ? static_cast<T*>(component) : nullptr;
    } else {
        return dynamic_cast<T*>(component);
    }
}

}  // namespace engine
