#pragma once
// A game static (a manager's single instance, a class-wide counter) that starts afresh in
// every new World, so each test and each session begins clean.

#include <cstdint>
#include <utility>

namespace engine {

uint64_t CurrentWorldEpoch();

template <class T>
class WorldStatic {
  public:
    WorldStatic() = default;
    explicit WorldStatic(T initial) : initial_(initial), value_(std::move(initial)) {}

    T& get() {
        uint64_t now = CurrentWorldEpoch();
        if (epoch_ != now) {
            value_ = initial_;
            epoch_ = now;
        }
        return value_;
    }
    const T& get() const { return const_cast<WorldStatic*>(this)->get(); }
    operator T&() { return get(); }
    T* operator->() { return &get(); }
    WorldStatic& operator=(T value) {
        get() = std::move(value);
        return *this;
    }

  private:
    T initial_{};
    T value_{};
    uint64_t epoch_ = 0;
};

}  // namespace engine
