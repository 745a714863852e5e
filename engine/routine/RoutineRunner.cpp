#include "engine/routine/RoutineRunner.h"

#include <algorithm>

namespace engine {

RoutineRunner::RoutineRunner() {
    RoutineFrames::Warm();
    entries_.reserve(kStartingListRoom);
    spare_.reserve(kSpareEntries);
    ending_.reserve(kStartingListRoom);
    for (size_t i = 0; i < kStartingEntries; ++i) spare_.push_back(NewEntry());
}

RoutineRunner::~RoutineRunner() { Clear(); }

std::unique_ptr<RoutineRunner::Entry> RoutineRunner::NewEntry() {
    auto entry = std::make_unique<Entry>();
    entry->stack.reserve(kNestingRoom);
    return entry;
}

Coroutine RoutineRunner::Start(Routine routine, const void* owner, const RoutineClock& now) {
    if (!routine.valid() || routine.done()) return {};
    std::unique_ptr<Entry> entry;
    if (spare_.empty()) {
        entry = NewEntry();
    } else {
        entry = std::move(spare_.back());
        spare_.pop_back();
    }
    Entry& e = *entry;
    e.id = nextId_++;
    e.owner = owner;
    e.stack.push_back(std::move(routine));
    entries_.push_back(std::move(entry));
    e.running = true;
    bool alive = Drive(e, now);
    e.running = false;
    if (!alive) e.stopped = true;
    Coroutine handle = e.stopped ? Coroutine{} : Coroutine{e.id};
    if (ticking_ == 0) Compact();
    return handle;
}

bool RoutineRunner::Drive(Entry& e, const RoutineClock& now) {
    while (!e.stack.empty()) {
        Routine& top = e.stack.back();
        top.wait() = WaitRequest{};
        top.handle().resume();
        if (e.stopped) return false;
        if (top.done()) {
            e.stack.pop_back();
            continue;  // the parent carries on at once
        }
        WaitRequest& w = top.wait();
        if (w.kind == WaitKind::Child) {
            Routine* child = top.handle().promise().pendingChild;
            top.handle().promise().pendingChild = nullptr;
            if (child && child->valid() && !child->done()) {
                Routine moved = std::move(*child);
                e.stack.push_back(std::move(moved));
            }
            continue;
        }
        e.kind = w.kind;
        e.frame = now.frame;
        e.predicate = std::move(w.predicate);
        e.operation = std::move(w.operation);
        e.waitId = w.coroutineId;
        switch (w.kind) {
            case WaitKind::Seconds:
                e.until = now.scaledTime + w.seconds;
                break;
            case WaitKind::SecondsRealtime:
                e.until = now.realTime + w.seconds;
                break;
            default:
                e.until = 0;
                break;
        }
        return true;
    }
    return false;
}

bool RoutineRunner::Due(const Entry& e, const RoutineClock& now) const {
    // Every wait lasts at least until the next frame, as a zero-second wait does in the engine.
    if (now.frame <= e.frame) return false;
    switch (e.kind) {
        case WaitKind::Seconds:
            return now.scaledTime >= e.until;
        case WaitKind::SecondsRealtime:
            return now.realTime >= e.until;
        case WaitKind::NextFrame:
            return true;
        case WaitKind::Until:
            return !e.predicate || e.predicate();
        case WaitKind::Async:
            return !e.operation || e.operation->isDone();
        case WaitKind::Coroutine:
            return !IsRunning(Coroutine{e.waitId});
        case WaitKind::EndOfFrame:
            return false;
        default:
            return true;
    }
}

void RoutineRunner::Tick(const RoutineClock& now) {
    ++ticking_;
    size_t count = entries_.size();  // routines started during this tick wait for the next
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        if (e.stopped || e.running || !Due(e, now)) continue;
        e.running = true;
        bool alive = Drive(e, now);
        e.running = false;
        if (!alive) e.stopped = true;
    }
    --ticking_;
    if (ticking_ == 0) Compact();
}

void RoutineRunner::TickEndOfFrame(const RoutineClock& now) {
    ++ticking_;
    size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        if (e.stopped || e.running || e.kind != WaitKind::EndOfFrame) continue;
        e.running = true;
        bool alive = Drive(e, now);
        e.running = false;
        if (!alive) e.stopped = true;
    }
    --ticking_;
    if (ticking_ == 0) Compact();
}

void RoutineRunner::Stop(Coroutine c) {
    if (!c) return;
    if (Entry* e = Find(c.id)) e->stopped = true;
    if (ticking_ == 0) Compact();
}

void RoutineRunner::StopAll(const void* owner) {
    for (auto& e : entries_)
        if (e->owner == owner) e->stopped = true;
    if (ticking_ == 0) Compact();
}

bool RoutineRunner::IsRunning(Coroutine c) const {
    const Entry* e = Find(c.id);
    return e && !e->stopped;
}

size_t RoutineRunner::Count() const {
    size_t n = 0;
    for (auto& e : entries_)
        if (!e->stopped) ++n;
    return n;
}

size_t RoutineRunner::CountFor(const void* owner) const {
    size_t n = 0;
    for (auto& e : entries_)
        if (!e->stopped && e->owner == owner) ++n;
    return n;
}

void RoutineRunner::Compact() {
    // Entries being driven right now stay; their frames are freed once they return. A frame's
    // destructor may touch the runner (stop or start a routine), so frames go only once the list
    // is consistent again, and a compaction asked for meanwhile waits for the next one.
    if (compacting_) return;
    compacting_ = true;
    size_t kept = 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i]->stopped && !entries_[i]->running)
            ending_.push_back(std::move(entries_[i]));
        else if (kept++ != i)
            entries_[kept - 1] = std::move(entries_[i]);
    }
    entries_.resize(kept);
    for (std::unique_ptr<Entry>& e : ending_) {
        e->Clear();
        if (spare_.size() < kSpareEntries) spare_.push_back(std::move(e));
    }
    ending_.clear();
    compacting_ = false;
}

void RoutineRunner::Entry::Clear() {
    stack.clear();
    predicate = nullptr;
    operation.reset();
    kind = WaitKind::None;
    until = 0.0;
    frame = 0;
    waitId = 0;
    stopped = false;
    running = false;
}

void RoutineRunner::Clear() {
    auto entries = std::move(entries_);
    entries_.clear();
    entries.clear();
    spare_.clear();
}

RoutineRunner::Entry* RoutineRunner::Find(uint64_t id) {
    for (auto& e : entries_)
        if (e->id == id) return e.get();
    return nullptr;
}

const RoutineRunner::Entry* RoutineRunner::Find(uint64_t id) const {
    for (auto& e : entries_)
        if (e->id == id) return e.get();
    return nullptr;
}

}  // namespace engine
