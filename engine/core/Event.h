#pragma once
// A typed event for the game's event hub.
//  - Raising calls the listeners at once, in the order they were added, from a snapshot taken
//    at the raise: a listener added or removed meanwhile takes effect from the next raise.
//  - Every listener has an owner object (usually `this`), held as a handle: once the owner is
//    destroyed its listeners are skipped and dropped, so no call reaches a freed owner.
//  - Removing takes the same (owner, method) that was added, or the owner of a function
//    listener; the latest such listener goes, as removing a delegate does in the language the
//    game was written in.
//
//   hub->DailyRefresh.AddListener(this, &Page::OnRefresh);
//   hub->UIAccessInput.AddListener(this, [this](bool access) { Lock(!access); });

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

namespace detail {
void LogListenerWithoutOwner();
}  // namespace detail

template <class... Args>
class Event {
  public:
    using Fn = std::function<void(Args...)>;

    // A member function of an owner. Owners that are engine objects are tracked by handle.
    template <class C>
    void AddListener(C* owner, void (C::*method)(Args...)) {
        Listener l;
        l.key = MakeKey(owner, method);
        SetOwner(l, owner);
        l.fn = [owner, method](Args... args) { (owner->*method)(args...); };
        Add(std::move(l));
    }
    template <class C>
    void RemoveListener(C* owner, void (C::*method)(Args...)) {
        Remove(MakeKey(owner, method));
    }

    // A function or lambda, owned by an engine object; a null owner is refused with an error.
    void AddListener(const Object* owner, Fn fn) {
        if (!owner) {
            LogMissingOwner();
            return;
        }
        Listener l;
        l.key.owner = owner;
        l.key.function = true;
        l.fn = std::move(fn);
        l.tracked = true;
        l.ref = Ref<Object>(const_cast<Object*>(owner));
        Add(std::move(l));
    }
    // The function listener of that owner added last.
    void RemoveListener(const Object* owner) { Remove(Key{owner, {}, true}); }

    void RemoveAllListeners() { listeners_ = std::make_shared<const std::vector<Listener>>(); }
    size_t listenerCount() const { return listeners_ ? listeners_->size() : 0; }

    void Invoke(Args... args) {
        if (!listeners_ || listeners_->empty()) return;
        auto snapshot = listeners_;  // shared, never copied: edits make a new list
        bool dropDead = false;
        for (const Listener& l : *snapshot) {
            if (l.tracked && !l.ref) {
                dropDead = true;
                continue;
            }
            l.fn(args...);
        }
        if (dropDead) {
            auto fresh = std::make_shared<std::vector<Listener>>();
            for (const Listener& l : *listeners_)
                if (!l.tracked || l.ref) fresh->push_back(l);
            listeners_ = std::move(fresh);
        }
    }
    void operator()(Args... args) { Invoke(args...); }

  private:
    struct Key {
        const void* owner = nullptr;
        std::array<unsigned char, 2 * sizeof(void*)> method{};
        bool function = false;  // a function listener, keyed by its owner alone
        bool operator==(const Key&) const = default;
    };
    struct Listener {
        Key key;
        bool tracked = false;
        Ref<Object> ref;
        Fn fn;
    };

    template <class C>
    static Key MakeKey(C* owner, void (C::*method)(Args...)) {
        static_assert(sizeof(method) <= 2 * sizeof(void*));
        Key k;
        k.owner = static_cast<const void*>(owner);
        std::memcpy(k.method.data(), &method, sizeof(method));
        return k;
    }
    template <class C>
    static void SetOwner(Listener& l, C* owner) {
        if constexpr (std::is_base_of_v<Object, C>) {
            l.tracked = true;
            l.ref = Ref<Object>(static_cast<Object*>(owner));
        }
    }
    void Add(Listener l) {
        auto fresh = std::make_shared<std::vector<Listener>>();
        if (listeners_) *fresh = *listeners_;
        fresh->push_back(std::move(l));
        listeners_ = std::move(fresh);
    }
    void Remove(const Key& key) {
        if (!listeners_) return;
        for (size_t i = listeners_->size(); i-- > 0;) {
            if ((*listeners_)[i].key == key) {
                auto fresh = std::make_shared<std::vector<Listener>>(*listeners_);
                fresh->erase(fresh->begin() + static_cast<long>(i));
                listeners_ = std::move(fresh);
                return;
            }
        }
    }

    static void LogMissingOwner() { detail::LogListenerWithoutOwner(); }

    std::shared_ptr<const std::vector<Listener>> listeners_;
};

}  // namespace engine
