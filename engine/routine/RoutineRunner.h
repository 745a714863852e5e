#pragma once
// Runs the started routines of one world. Routines belong to an owner (an opaque key: the
// engine passes the behaviour that started them) so they can be stopped together when the
// owner is deactivated or destroyed.
//
// Starting and ending routines takes no storage once the runner is warm: it is made with a
// stock of entries (each with room for a few nested routines) and lists long enough for a
// race's routines, ended entries wait for the next routines, and the thread's routine frames are
// topped up (RoutineFrames.h). Only more routines alive at once than ever before grow a list.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {

struct RoutineClock {
    double scaledTime = 0.0;
    double realTime = 0.0;
    int frame = 0;
};

class RoutineRunner {
  public:
    RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;
    ~RoutineRunner();

    // Starts a routine: runs it at once up to its first wait. Returns an empty handle when it
    // finished synchronously (or was not a valid routine).
    Coroutine Start(Routine routine, const void* owner, const RoutineClock& now);
    void Stop(Coroutine c);
    void StopAll(const void* owner);
    bool IsRunning(Coroutine c) const;
    size_t Count() const;
    size_t CountFor(const void* owner) const;

    // Resumes the routines whose wait is over (everything except end-of-frame waits).
    void Tick(const RoutineClock& now);
    // Resumes the routines waiting for the end of the frame.
    void TickEndOfFrame(const RoutineClock& now);
    // Destroys every routine frame (world teardown).
    void Clear();

  private:
    struct Entry {
        uint64_t id = 0;
        const void* owner = nullptr;
        std::vector<Routine> stack;  // innermost nested routine last
        WaitKind kind = WaitKind::None;
        double until = 0.0;
        int frame = 0;  // frame in which the current wait began
        uint64_t waitId = 0;
        std::function<bool()> predicate;
        AsyncOperationPtr operation;
        bool stopped = false;
        bool running = false;
        // Ends its routines (their frames go back for reuse) and forgets its wait.
        void Clear();
    };

    // Resumes an entry until it waits again or finishes. Returns false once it has finished.
    bool Drive(Entry& e, const RoutineClock& now);
    bool Due(const Entry& e, const RoutineClock& now) const;
    void Compact();
    static std::unique_ptr<Entry> NewEntry();
    Entry* Find(uint64_t id);
    const Entry* Find(uint64_t id) const;

    // Stable addresses: a routine may start others (and grow the list) while it runs.
    std::vector<std::unique_ptr<Entry>> entries_;
    // Ended entries, kept with their lists' room for the next routines (at most kSpareEntries),
    // and the ones a compaction is ending.
    static constexpr size_t kSpareEntries = 64;
    static constexpr size_t kStartingEntries = 32;
    static constexpr size_t kStartingListRoom = 128;
    static constexpr size_t kNestingRoom = 4;
    std::vector<std::unique_ptr<Entry>> spare_;
    std::vector<std::unique_ptr<Entry>> ending_;
    bool compacting_ = false;
    uint64_t nextId_ = 1;
    int ticking_ = 0;
};

}  // namespace engine
