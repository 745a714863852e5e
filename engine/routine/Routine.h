#pragma once
// Resumable routines: C++20 coroutines returning engine::Routine.
//
//   engine::Routine Blink() {
//       co_await engine::WaitForSeconds(0.5f);
//       ...
//   }
//   StartCoroutine(Blink());
//
// A routine runs synchronously up to its first co_await when it is started. What it waits for
// is written into its promise; the RoutineRunner of the world resumes it when that is due.
// Game code never throws, so an exception escaping a routine terminates the program.

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/routine/AsyncOperation.h"
#include "engine/routine/RoutineFrames.h"

namespace engine {

class Routine;

enum class WaitKind : uint8_t {
    None,             // not waiting (running or just created)
    Seconds,          // scaled time
    SecondsRealtime,  // real time, ignores the time scale
    NextFrame,
    EndOfFrame,
    Until,      // a predicate
    Child,      // a nested routine, started at once
    Async,      // an AsyncOperation
    Coroutine,  // another started routine, by id
};

struct WaitRequest {
    WaitKind kind = WaitKind::None;
    double seconds = 0.0;
    uint64_t coroutineId = 0;
    std::function<bool()> predicate;
    AsyncOperationPtr operation;
};

class Routine {
  public:
    struct promise_type {
        WaitRequest wait;
        Routine* pendingChild = nullptr;  // set while a nested routine is being handed over

        // Frames are kept for the next routine rather than freed (RoutineFrames.h).
        static void* operator new(std::size_t size) { return RoutineFrames::Take(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { RoutineFrames::Give(frame, size); }

        Routine get_return_object();
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    Handle handle() const { return handle_; }
    WaitRequest& wait() { return handle_.promise().wait; }
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }

    // co_await on a Routine runs it as a nested routine: it starts at once and the awaiting
    // routine continues when it has finished.
    bool await_ready() const noexcept { return done(); }
    void await_suspend(Handle parent) noexcept {
        parent.promise().wait.kind = WaitKind::Child;
        parent.promise().pendingChild = this;
    }
    void await_resume() const noexcept {}

  private:
    Handle handle_;
};

inline Routine Routine::promise_type::get_return_object() { return Routine(Handle::from_promise(*this)); }

namespace detail {
struct WaitAwaiter {
    WaitRequest request;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept { h.promise().wait = std::move(request); }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Waits the given seconds of scaled time (never resumes while the time scale is 0).
inline detail::WaitAwaiter WaitForSeconds(float seconds) {
    WaitRequest r;
    r.kind = WaitKind::Seconds;
    r.seconds = seconds;
    return {std::move(r)};
}

inline detail::WaitAwaiter WaitForSecondsRealtime(float seconds) {
    WaitRequest r;
    r.kind = WaitKind::SecondsRealtime;
    r.seconds = seconds;
    return {std::move(r)};
}

inline detail::WaitAwaiter NextFrame() {
    WaitRequest r;
    r.kind = WaitKind::NextFrame;
    return {std::move(r)};
}

inline detail::WaitAwaiter EndOfFrame() {
    WaitRequest r;
    r.kind = WaitKind::EndOfFrame;
    return {std::move(r)};
}

inline detail::WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    WaitRequest r;
    r.kind = WaitKind::Until;
    r.predicate = std::move(predicate);
    return {std::move(r)};
}

inline detail::WaitAwaiter WaitWhile(std::function<bool()> predicate) {
    return WaitUntil([p = std::move(predicate)] { return !p(); });
}

inline detail::WaitAwaiter WaitFor(AsyncOperationPtr operation) {
    WaitRequest r;
    r.kind = WaitKind::Async;
    r.operation = std::move(operation);
    return {std::move(r)};
}

// The handle of a started routine (what StartCoroutine returns). Awaiting it waits until that
// routine has finished or was stopped.
struct Coroutine {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const Coroutine&) const = default;
};

inline detail::WaitAwaiter operator co_await(Coroutine c) {
    WaitRequest r;
    r.kind = WaitKind::Coroutine;
    r.coroutineId = c.id;
    return {std::move(r)};
}

inline detail::WaitAwaiter operator co_await(AsyncOperationPtr op) { return WaitFor(std::move(op)); }

}  // namespace engine
