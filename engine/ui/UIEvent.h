#pragma once
// The event of a UI control (a button's onClick, a toggle's onValueChanged).
//  - Listeners run in the order they were added, from a snapshot taken when the event is raised:
//    one added or removed meanwhile takes effect from the next raise.
//  - Persistent listeners are the bindings a page template makes between its controls and the
//    page's operations. They run before the ones added at run time and RemoveAllListeners leaves
//    them in place, so code that clears a button's listeners keeps the template's own binding.
//  - Every function listener has an owner object (usually `this`): it is skipped and dropped once
//    that owner is destroyed, so a click never reaches a freed page. A null owner is refused.
//  - AddListener returns a handle for RemoveListener; a member function added as (owner, method)
//    can also be removed as (owner, method), which removes every such listener.
//  - A copy of a live control takes the persistent listeners it can move over
//    (CopyPersistentListeners); listeners added at run time stay with the original.

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {

template <class... Args>
class UIEvent {
  public:
    using Fn = std::function<void(Args...)>;
    using Handle = uint32_t;  // 0 is never a listener

    Handle AddListener(const Object* owner, Fn fn) {
        if (!owner) return Refuse();
        return Add(std::move(fn), owner, {}, false);
    }
    template <class C>
    Handle AddListener(C* owner, void (C::*method)(Args...)) {
        return Add([owner, method](Args... args) { (owner->*method)(args...); }, AsObject(owner),
                   MakeKey(owner, method), false);
    }
    Handle AddPersistentListener(const Object* owner, Fn fn) {
        if (!owner) return Refuse();
        return Add(std::move(fn), owner, {}, true);
    }
    template <class C>
    Handle AddPersistentListener(C* owner, void (C::*method)(Args...)) {
        Listener l;
        if constexpr (std::is_base_of_v<Object, C>)
            l.rebind = &Rebind<C>;
        else
            l.fixedTarget = true;  // no object of the world: outside any copy
        return Add([owner, method](Args... args) { (owner->*method)(args...); }, AsObject(owner),
                   MakeKey(owner, method), true, std::move(l));
    }

    void RemoveListener(Handle handle) {
        Edit([&](std::vector<Listener>& list) {
            std::erase_if(list, [&](const Listener& l) { return l.handle == handle; });
        });
    }
    template <class C>
    void RemoveListener(C* owner, void (C::*method)(Args...)) {
        Key key = MakeKey(owner, method);
        Edit([&](std::vector<Listener>& list) {
            std::erase_if(list, [&](const Listener& l) { return !l.persistent && l.key == key; });
        });
    }
    // Removes the listeners added at run time; the persistent ones stay.
    void RemoveAllListeners() {
        Edit([](std::vector<Listener>& list) {
            std::erase_if(list, [](const Listener& l) { return !l.persistent; });
        });
    }
    void RemovePersistentListeners() {
        Edit([](std::vector<Listener>& list) {
            std::erase_if(list, [](const Listener& l) { return l.persistent; });
        });
    }

    // For the copy of the object holding `from`: copies its persistent listeners into this event.
    // `map` gives an object's copy when it lies inside the copied hierarchy, the object itself
    // when it lies outside, and null when it lies inside but has no copy. An (owner, method)
    // binding follows its owner: to the copy of an owner inside, unchanged for one outside, and
    // left out when the owner has no copy. A listener added as a function is left out: what it
    // reaches cannot be seen, so it cannot be moved. Returns how many were left out.
    using ObjectMap = std::function<Object*(const Object*)>;
    size_t CopyPersistentListeners(const UIEvent& from, const ObjectMap& map) {
        if (!from.listeners_) return 0;
        size_t leftOut = 0;
        std::vector<Listener> copied;
        for (const Listener& l : *from.listeners_) {
            if (!l.persistent) continue;
            if (!l.rebind && !l.fixedTarget) {
                ++leftOut;
                continue;
            }
            Listener c = l;
            c.handle = ++lastHandle_;
            if (l.rebind) {
                Object* original = l.owner.get();
                Object* target = original ? map(original) : nullptr;
                // Gone, or inside the copy without a copy of its own.
                if (!target || (target != original && !l.rebind(c, target))) {
                    ++leftOut;
                    continue;
                }
            }
            copied.push_back(std::move(c));
        }
        if (!copied.empty())
            Edit([&](std::vector<Listener>& list) {
                for (Listener& c : copied) list.push_back(std::move(c));
            });
        return leftOut;
    }

    size_t listenerCount() const { return listeners_ ? listeners_->size() : 0; }
    size_t persistentListenerCount() const {
        size_t n = 0;
        if (listeners_)
            for (const Listener& l : *listeners_) n += l.persistent ? 1 : 0;
        return n;
    }

    void Invoke(Args... args) {
        if (!listeners_ || listeners_->empty()) return;
        auto snapshot = listeners_;  // shared, never copied: edits make a new list
        bool dropDead = false;
        // Persistent listeners first, then the others, each group in the order added.
        for (int pass = 0; pass < 2; ++pass) {
            for (const Listener& l : *snapshot) {
                if (l.persistent != (pass == 0)) continue;
                if (l.tracked && !l.owner) {
                    dropDead = true;
                    continue;
                }
                l.fn(args...);
            }
        }
        if (dropDead)
            Edit([](std::vector<Listener>& list) {
                std::erase_if(list, [](const Listener& l) { return l.tracked && !l.owner; });
            });
    }

  private:
    struct Key {
        const void* owner = nullptr;
        std::array<unsigned char, 2 * sizeof(void*)> method{};
        bool operator==(const Key&) const = default;
    };
    struct Listener {
        Handle handle = 0;
        Key key;
        bool persistent = false;
        bool tracked = false;
        Ref<Object> owner;
        Fn fn;
        // Persistent (owner, method) bindings, which a copy can move over: to another owner of
        // the same class, or kept as they are for an owner that is no object of the world.
        bool (*rebind)(Listener& listener, Object* owner) = nullptr;
        bool fixedTarget = false;
    };

    template <class C>
    static const Object* AsObject(C* owner) {
        if constexpr (std::is_base_of_v<Object, C>)
            return owner;
        else
            return nullptr;
    }
    template <class C>
    static bool Rebind(Listener& l, Object* owner) {
        C* target = dynamic_cast<C*>(owner);
        if (!target) return false;
        void (C::*method)(Args...);
        std::memcpy(&method, l.key.method.data(), sizeof(method));
        l.fn = [target, method](Args... args) { (target->*method)(args...); };
        l.key.owner = static_cast<const void*>(target);
        l.owner = Ref<Object>(owner);
        return true;
    }
    template <class C>
    static Key MakeKey(C* owner, void (C::*method)(Args...)) {
        static_assert(sizeof(method) <= 2 * sizeof(void*));
        Key k;
        k.owner = static_cast<const void*>(owner);
        std::memcpy(k.method.data(), &method, sizeof(method));
        return k;
    }
    Handle Add(Fn fn, const Object* owner, Key key, bool persistent, Listener l = {}) {
        l.handle = ++lastHandle_;
        l.key = key;
        l.persistent = persistent;
        if (owner) {
            l.tracked = true;
            l.owner = Ref<Object>(const_cast<Object*>(owner));
        }
        l.fn = std::move(fn);
        Handle h = l.handle;
        Edit([&](std::vector<Listener>& list) { list.push_back(std::move(l)); });
        return h;
    }
    static Handle Refuse() {
        detail::LogListenerWithoutOwner();
        return 0;
    }
    template <class F>
    void Edit(F&& change) {
        auto fresh = std::make_shared<std::vector<Listener>>();
        if (listeners_) *fresh = *listeners_;
        change(*fresh);
        listeners_ = std::move(fresh);
    }

    std::shared_ptr<const std::vector<Listener>> listeners_;
    Handle lastHandle_ = 0;
};

}  // namespace engine
