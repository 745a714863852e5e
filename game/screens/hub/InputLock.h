#pragma once
// One input lock held for an animation: Take raises one lock request, Release gives it back, and
// only the first Release of a taken lock does anything. Copies share the lock, so the step that
// ends an animation and the tween's kill callback can both hold it and whichever runs first
// releases it: a lock is never kept by a killed animation and never released twice.

#include <memory>

namespace zandrove {

class InputLock {
  public:
    InputLock() = default;
    static InputLock Take();
    void Release() const;
    bool held() const { return held_ && *held_; }

  private:
    std::shared_ptr<bool> held_;
};

// A lock held for a scope: a routine that holds one gives it back as it ends, and also when it is
// stopped with its object mid-way.
class ScopedInputLock {
  public:
    ScopedInputLock() : lock_(InputLock::Take()) {}
    ScopedInputLock(const ScopedInputLock&) = delete;
    ScopedInputLock& operator=(const ScopedInputLock&) = delete;
    ~ScopedInputLock() { lock_.Release(); }

  private:
    InputLock lock_;
};

}  // namespace zandrove
