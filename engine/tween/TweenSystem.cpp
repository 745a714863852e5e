#include "engine/tween/TweenSystem.h"

#include <algorithm>

#include "engine/tween/TweenHandle.h"

namespace engine {

using detail::Tween;

TweenSystem::TweenSystem(World& world) : world_(world) {
    world_.AddPhaseHook(Phase::Animate, this, [this] { Step(); });
    // A starting stock of records and tracked objects, about what a race keeps going at once, so
    // the first minutes of play do not grow the pool a record at a time.
    storage_.reserve(kStartingRecords * 2);
    active_.reserve(kStartingRecords * 2);
    for (size_t i = 0; i < kStartingRecords; ++i) {
        storage_.push_back(std::make_unique<Tween>());
        Tween* t = storage_.back().get();
        // A few come with a punch's swings (a kill popup's punch, a button's wobble).
        if (i < kStartingPunches) {
            t->segments.reserve(kPunchSwingsRoom);
            t->waypoints.reserve(kPunchSwingsRoom);
        }
        free_[i < kStartingPunches ? kPunchRoom : kNoRoom].push_back(t);
    }
    for (auto& list : free_) list.reserve(kStartingRecords * 2);
    detail::TweenSlots::Reserve(kStartingRecords * 4);
    dead_.reserve(kStartingRecords * 2);
    WarmTargets();
}

void TweenSystem::WarmTargets() {
    targets_.reserve(kSpareTargets * 2);
    spareTargets_.reserve(kSpareTargets);
    // Entries are only made by a map, so the stock is made in it under stand-in keys (never
    // looked at: an entry's key is set when it is taken) and taken out again.
    for (size_t i = 1; i <= kStartingTargets; ++i) targets_.emplace(reinterpret_cast<const Object*>(i), 0);
    for (size_t i = 1; i <= kStartingTargets; ++i)
        spareTargets_.push_back(targets_.extract(reinterpret_cast<const Object*>(i)));
}

TweenSystem::~TweenSystem() {
    // The world is going: handles turn false, no callbacks run.
    world_.RemovePhaseHooks(this);
    for (auto& t : storage_)
        if (t->alive) detail::TweenSlots::Release(t->slot);
}

Tween* TweenSystem::TakeFree(Room room) {
    // Its own kind, then a bare record, then whatever is left.
    const Room order[kRooms] = {room, kNoRoom, room == kSequenceRoom ? kPunchRoom : kSequenceRoom};
    for (Room r : order) {
        std::vector<Tween*>& list = free_[r];
        if (list.empty()) continue;
        Tween* t = list.back();
        list.pop_back();
        return t;
    }
    storage_.push_back(std::make_unique<Tween>());
    return storage_.back().get();
}

Tween* TweenSystem::Create(bool sequence, bool punch) {
    Tween* t = TakeFree(sequence ? kSequenceRoom : punch ? kPunchRoom : kNoRoom);
    t->system = this;
    t->isSequence = sequence;
    if (sequence) {
        t->ease = Ease::Linear;
        // Room for a usual sequence once per record, not a growth step per append.
        if (t->items.capacity() < 8) t->items.reserve(8);
    }
    t->alive = true;
    t->slot = detail::TweenSlots::Acquire(t, t->generation);
    active_.push_back(t);
    return t;
}

void TweenSystem::Kill(Tween* t, bool complete) {
    if (!t || !t->alive) return;
    if (complete) t->CompleteNow();
    if (t->alive) Despawn(t);
}

void TweenSystem::Despawn(Tween* t) {
    if (!t->alive) return;
    t->alive = false;
    detail::TweenSlots::Release(t->slot);
    Untrack(t->targetKey);
    Untrack(t->ownerKey);
    dead_.push_back(t);
    dirty_ = true;
    t->Release();
    if (t->onKill) {
        std::function<void()> onKill = std::move(t->onKill);
        onKill();
    }
    for (auto& item : t->items)
        if (item.tween) Despawn(item.tween);
}

void TweenSystem::SetTarget(Tween* t, Object* target) { Bind(t->target, t->targetKey, target); }

void TweenSystem::SetOwner(Tween* t, Object* owner) { Bind(t->owner, t->ownerKey, owner); }

void TweenSystem::Bind(Ref<Object>& ref, const Object*& key, Object* object) {
    if (key == object) return;
    Untrack(key);
    ref = object;
    key = object;
    Track(object);
}

void TweenSystem::Track(const Object* target) {
    if (!target) return;
    auto it = targets_.find(target);
    if (it != targets_.end()) {
        ++it->second;
        return;
    }
    // The entry of an object destroyed earlier serves the new one.
    if (!spareTargets_.empty()) {
        auto node = std::move(spareTargets_.back());
        spareTargets_.pop_back();
        node.key() = target;
        node.mapped() = 1;
        targets_.insert(std::move(node));
        return;
    }
    targets_.emplace(target, 1);
}

// An object whose last tween ended gives its entry back to the stock: tweening it again (a
// menu's pulses, a wiggle every 2 s) or another object takes one from there.
void TweenSystem::Untrack(const Object* target) {
    if (!target) return;
    auto it = targets_.find(target);
    if (it == targets_.end() || --it->second > 0) return;
    Forget(it);
}

void TweenSystem::Forget(Targets::iterator entry) {
    if (spareTargets_.size() < kSpareTargets)
        spareTargets_.push_back(targets_.extract(entry));
    else
        targets_.erase(entry);
}

bool TweenSystem::Tracked(const Object* target) const {
    auto it = targets_.find(target);
    return it != targets_.end() && it->second > 0;
}

template <class Pred>
int TweenSystem::KillWhere(Pred pred, bool complete) {
    int killed = 0;
    // Tweens made by the callbacks of the killed ones are not touched.
    const size_t n = active_.size();
    for (size_t i = 0; i < n; ++i) {
        Tween* t = active_[i];
        if (!t->alive || t->parent || !pred(*t)) continue;
        Kill(t, complete);
        ++killed;
    }
    return killed;
}

int TweenSystem::KillTarget(const Object* target, bool complete) {
    if (!target || !Tracked(target)) return 0;
    return KillWhere([target](const Tween& t) { return t.BelongsTo(target); }, complete);
}

int TweenSystem::KillById(std::string_view id, bool complete) {
    return KillWhere([id](const Tween& t) { return t.id == id; }, complete);
}

int TweenSystem::KillAll(bool complete) {
    return KillWhere([](const Tween&) { return true; }, complete);
}

bool TweenSystem::IsTweening(const Object* target) const {
    if (!target || !Tracked(target)) return false;
    for (Tween* t : active_)
        if (t->alive && !t->parent && t->BelongsTo(target) && t->playing) return true;
    return false;
}

int TweenSystem::ActiveCount() const {
    int n = 0;
    for (Tween* t : active_)
        if (t->alive && !t->parent) ++n;
    return n;
}

void TweenSystem::Recycle() {
    if (dirty_) {
        std::erase_if(active_, [](Tween* t) { return !t->alive || t->parent; });
        dirty_ = false;
    }
    for (Tween* t : dead_) {
        t->Reset();
        const Room room = t->items.capacity() > 0      ? kSequenceRoom
                          : t->segments.capacity() > 0 ? kPunchRoom
                                                       : kNoRoom;
        free_[room].push_back(t);
    }
    dead_.clear();
}

void TweenSystem::Step() {
    // Dead records are reused only here, outside every tween callback.
    Recycle();
    const FrameTime& time = world_.time();
    const size_t n = active_.size();  // tweens made during this phase move from the next frame
    for (size_t i = 0; i < n; ++i) {
        Tween* t = active_[i];
        if (!t->alive || t->parent || !t->playing) continue;
        t->Advance(t->unscaled ? time.unscaledDeltaTime : time.deltaTime);
    }
}

void TweenSystem::OnObjectDestroyed(Object& object) {
    if (!Tracked(&object)) return;
    // A kept buffer: OnKill callbacks may destroy more objects and come back here.
    std::vector<Tween*> doomed = std::move(doomedSpare_);
    doomed.clear();
    for (auto& t : storage_)
        if (t->alive && (t->targetKey == &object || t->ownerKey == &object)) doomed.push_back(t->Root());
    for (Tween* t : doomed) Despawn(t);
    doomed.clear();
    doomedSpare_ = std::move(doomed);
    // The despawns gave the entry back; one a callback left (a new tween on a dying object) goes.
    if (auto entry = targets_.find(&object); entry != targets_.end()) Forget(entry);
}

}  // namespace engine
