#pragma once
// The event of a UI control (a button's onClick, a toggle's onValueChanged).
//  - Listeners run in the order they were added, from a snapshot taken when the event is raised:
//    one added or removed meanwhile takes effect from the next raise.
//  - Persistent listeners are the bindings a page template makes between its controls and the
//    page's operations. They run before the ones added at run time and RemoveAllListeners leaves
//    them in place, so code that clears a button's listeners keeps the template's own binding.
//  - A listener added with an owner object is skipped and dropped once that owner is destroyed.
//  - AddListener returns a handle for RemoveListener; a member function added as (owner, method)
//    can also be removed as (owner, method), which removes every such listener.

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

template <class... Args>
class UIEvent {
  public:
    using Fn = std::function<void(Args...)>;
    using Handle = uint32_t;  // 0 is never a listener

    Handle AddListener(Fn fn, const Object* owner = nullptr) { return Add(std::move(fn), owner, {}, false); }
    template <class C>
    Handle AddListener(C* owner, void (C::*method)(Args...)) {
        return Add([owner, method](Args... args) { (owner->*method)(args...); }, AsObject(owner),
                   MakeKey(owner, method), false);
    }
    Handle AddPersistentListener(Fn fn, const Object* owner = nullptr) {
        return Add(std::move(fn), owner, {}, true);
    }
    template <class C>
    Handle AddPersistentListener(C* owner, void (C::*method)(Args...)) {
        return Add([owner, method](Args... args) { (owner->*method)(args...); }, AsObject(owner),
                   MakeKey(owner, method), true);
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
    };

    template <class C>
    static const Object* AsObject(C* owner) {
        if constexpr (std::is_base_of_v<Object, C>)
            return owner;
        else
            return nullptr;
    }
    template <class C>
    static Key MakeKey(C* owner, void (C::*method)(Args...)) {
        static_assert(sizeof(method) <= 2 * sizeof(void*));
        Key k;
        k.owner = static_cast<const void*>(owner);
        std::memcpy(k.method.data(), &method, sizeof(method));
        return k;
    }
    Handle Add(Fn fn, const Object* owner, Key key, bool persistent) {
        Listener l;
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
