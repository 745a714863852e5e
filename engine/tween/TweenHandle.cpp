/*
 * Turns a slot and generation pair into a live tween record and passes reads, settings and control
 * calls on to it. One process-wide table maps slots to records; TweenSystem takes a slot when it
 * creates a tween and gives it back when the tween dies. Handles store no pointer and resolve anew
 * when used, so a call on a dead tween does nothing or returns a neutral value. Most setters just
 * write a field of the record, while SetTarget, From and the control calls hand over to the record
 * or its system. Control calls also refuse a tween held by a sequence.
 */
#include "engine/tween/TweenHandle.h"

#include <limits>
#include <vector>

#include "engine/log/Debug.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

namespace detail {

namespace {
struct Slot {
    Tween* tween = nullptr;
    // Starts at 1, so the generation 0 of a default handle matches no fresh slot.
    uint32_t generation = 1;
};
std::vector<Slot>& Slots() {
    static std::vector<Slot> slots;
    return slots;
}
std::vector<uint32_t>& FreeSlots() {
    static std::vector<uint32_t> free;
    return free;
}
}  // namespace

// Reuses the slot freed last before growing the table. The generation handed out is the one
// Release left behind: if slot 3 was released at generation 1, its next tween gets 3 with 2, and
// an old handle holding 3 with 1 no longer resolves.
uint32_t TweenSlots::Acquire(Tween* tween, uint32_t& generation) {
    auto& slots = Slots();
    auto& free = FreeSlots();
    uint32_t slot;
    if (free.empty()) {
        slot = static_cast<uint32_t>(slots.size());
        slots.push_back({});
    } else {
        slot = free.back();
        free.pop_back();
    }
    slots[slot].tween = tween;
    generation = slots[slot].generation;
    return slot;
}

void TweenSlots::Reserve(size_t count) {
    Slots().reserve(count);
    // Every slot may be free at once.
    FreeSlots().reserve(Slots().capacity());
}

// Call it once per Acquire: a second call would list the slot as free twice, and two tweens would
// then share it. Raising the generation here makes every existing handle to the slot stale at
// once.
void TweenSlots::Release(uint32_t slot) {
    auto& slots = Slots();
    if (slot >= slots.size()) return;
    slots[slot].tween = nullptr;
    ++slots[slot].generation;
    FreeSlots().push_back(slot);
}

Tween* TweenSlots::Resolve(uint32_t slot, uint32_t generation) {
    auto& slots = Slots();
    if (slot >= slots.size()) return nullptr;
    const Slot& s = slots[slot];
    return s.generation == generation ? s.tween : nullptr;
}

}  // namespace detail

using detail::Tween;

Tween* TweenHandle::get() const { return detail::TweenSlots::Resolve(slot_, generation_); }

// A null or dead tween gives an empty handle, so a stale slot number is never copied out of a
// record.
TweenHandle TweenHandle::Of(const Tween* tween) {
    TweenHandle h;
    if (tween && tween->alive) {
        h.slot_ = tween->slot;
        h.generation_ = tween->generation;
    }
    return h;
}

// Inside a sequence, a tween follows its sequence and is not controlled on its own.
Tween* TweenHandle::Controllable(const char* what) const {
    // Null means either a dead tween or one inside a sequence; only the second case logs.
    Tween* t = get();
    if (t && t->parent) {
        Debug::LogWarning(std::string("Tween: ") + what + " ignored on a tween inside a sequence");
        return nullptr;
    }
    return t;
}

bool TweenHandle::IsPlaying() const {
    Tween* t = get();
    return t && t->playing && !t->complete;
}
// False once auto-kill has removed the tween, since the handle no longer resolves.
bool TweenHandle::IsComplete() const {
    Tween* t = get();
    return t && t->complete;
}
bool TweenHandle::IsSequence() const {
    Tween* t = get();
    return t && t->isSequence;
}
float TweenHandle::Elapsed(bool includeLoops) const {
    Tween* t = get();
    if (!t) return 0.0f;
    // A completed tween is reported from its settings, not its position. With a duration of 2 and
    // 3 loops it gives 6; while running, one completed loop and position 0.5 give 2.5.
    if (t->complete) return includeLoops ? t->duration * static_cast<float>(t->loops) : t->duration;
    return t->position + (includeLoops ? t->duration * static_cast<float>(t->completedLoops) : 0.0f);
}
float TweenHandle::Duration(bool includeLoops) const {
    Tween* t = get();
    if (!t) return 0.0f;
    if (!includeLoops) return t->duration;
    // Endless is stored as -1, which would make the product below negative.
    if (t->loops < 0) return std::numeric_limits<float>::infinity();
    return t->duration * static_cast<float>(t->loops);
}
int TweenHandle::CompletedLoops() const {
    Tween* t = get();
    return t ? t->completedLoops : 0;
}
int TweenHandle::Loops() const {
    Tween* t = get();
    return t ? t->loops : 0;
}
float TweenHandle::Delay() const {
    Tween* t = get();
    return t ? t->delay : 0.0f;
}
std::string_view TweenHandle::Id() const {
    Tween* t = get();
    // The view points into the record's own string, so copy it if it must outlast the tween or a
    // new SetId.
    return t ? std::string_view(t->id) : std::string_view();
}
Object* TweenHandle::Target() const {
    Tween* t = get();
    return t ? t->target.get() : nullptr;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    // Negative and NaN delays both fail the comparison and become 0.
    if (Tween* t = get()) t->delay = seconds > 0.0f ? seconds : 0.0f;
    return *this;
}
TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    if (Tween* t = get()) {
        // 0 becomes 1 and anything below -1 becomes -1, so the record holds either -1 or a
        // positive count.
        if (loops == 0 || loops < -1) loops = loops == 0 ? 1 : -1;
        if (loops < 0 && t->parent) {
            Debug::LogWarning("Tween: endless loops inside a sequence play once");
            loops = 1;
        }
        t->loops = loops;
        t->loopType = type;
    }
    return *this;
}
TweenHandle& TweenHandle::SetAutoKill(bool autoKill) {
    if (Tween* t = get()) t->autoKill = autoKill;
    return *this;
}
TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (Tween* t = get()) t->ease = ease;
    return *this;
}
TweenHandle& TweenHandle::SetEase(Ease ease, float overshoot) {
    if (Tween* t = get()) {
        t->ease = ease;
        t->overshoot = overshoot;
    }
    return *this;
}
TweenHandle& TweenHandle::SetUpdate(bool unscaled) {
    if (Tween* t = get()) t->unscaled = unscaled;
    return *this;
}
TweenHandle& TweenHandle::SetId(std::string id) {
    if (Tween* t = get()) t->id = std::move(id);
    return *this;
}
TweenHandle& TweenHandle::SetTarget(Object* target) {
    Tween* t = get();
    if (!t) return *this;
    // Sequences and tweens moved through custom functions have no accessor, so their target can
    // simply be swapped.
    if (!t->access.get) {
        t->system->SetTarget(t, target);
        return *this;
    }
    // A tween that moves an object keeps writing it and keeps dying with it; the object named
    // here becomes its owner as well.
    if (target == t->targetKey) return *this;
    if (!target || target->IsPendingDestroy()) {
        Debug::LogWarning("Tween: SetTarget needs an object that is not going; the tween keeps its owner");
        return *this;
    }
    // There is one owner at a time: binding a new one drops the count held on the previous owner.
    t->system->SetOwner(t, target);
    return *this;
}
TweenHandle& TweenHandle::SetRelative(bool relative) {
    if (Tween* t = get()) t->relative = relative;
    return *this;
}

namespace {
// A null value means the tween's given end becomes its start. Sequences, punches and started
// tweens are refused with a warning, a dead handle silently.
TweenHandle& FromValue(TweenHandle& h, Tween* t, const Vector4* value) {
    if (!t) return h;
    if (t->isSequence || t->punch || t->started) {
        Debug::LogWarning("Tween: From works only on a value tween that has not started");
        return h;
    }
    t->MakeFrom(value);
    return h;
}
}  // namespace

TweenHandle& TweenHandle::From() { return FromValue(*this, get(), nullptr); }
TweenHandle& TweenHandle::From(float value) {
    // Records hold every value as a Vector4; a single float travels in x.
    Vector4 v(value, 0.0f, 0.0f, 0.0f);
    return FromValue(*this, get(), &v);
}
TweenHandle& TweenHandle::From(Vector2 value) {
    Vector4 v(value);
    return FromValue(*this, get(), &v);
}
TweenHandle& TweenHandle::From(const Vector3& value) {
    Vector4 v(value);
    return FromValue(*this, get(), &v);
}
TweenHandle& TweenHandle::From(const Color& value) {
    Vector4 v(value);
    return FromValue(*this, get(), &v);
}

// In this and the other callback setters, an empty function removes the callback set before.
TweenHandle& TweenHandle::OnStart(std::function<void()> callback) {
    if (Tween* t = get()) t->onStart = std::move(callback);
    return *this;
}
TweenHandle& TweenHandle::OnUpdate(std::function<void()> callback) {
    if (Tween* t = get()) t->onUpdate = std::move(callback);
    return *this;
}
TweenHandle& TweenHandle::OnStepComplete(std::function<void()> callback) {
    if (Tween* t = get()) t->onStepComplete = std::move(callback);
    return *this;
}
TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (Tween* t = get()) t->onComplete = std::move(callback);
    return *this;
}
TweenHandle& TweenHandle::OnKill(std::function<void()> callback) {
    if (Tween* t = get()) t->onKill = std::move(callback);
    return *this;
}

TweenHandle& TweenHandle::HoldLock(const std::function<void()>& lock, std::function<void()> unlock) {
    Tween* t = get();
    if (!t) return *this;  // nothing to outlive: the lock is not taken
    if (lock) lock();
    if (!t->alive || !unlock) return *this;
    // A second lock does not replace the first: the old release is moved into a new function that
    // runs both, in the order the locks were taken.
    if (t->onRelease)
        t->onRelease = [first = std::move(t->onRelease), then = std::move(unlock)] {
            first();
            then();
        };
    else
        t->onRelease = std::move(unlock);
    return *this;
}

void TweenHandle::Kill(bool complete) {
    // The system frees the slot before OnKill runs, so this handle is already false inside that
    // callback.
    if (Tween* t = Controllable("Kill")) t->system->Kill(t, complete);
}
void TweenHandle::Pause() {
    if (Tween* t = Controllable("Pause")) t->playing = false;
}
void TweenHandle::Play() {
    // A completed tween stays stopped here; Restart is the way to run it again.
    if (Tween* t = Controllable("Play"); t && !t->complete) t->playing = true;
}
void TweenHandle::TogglePause() {
    if (Tween* t = Controllable("TogglePause"); t && !t->complete) t->playing = !t->playing;
}
void TweenHandle::Restart(bool includeDelay) {
    Tween* t = Controllable("Restart");
    if (!t) return;
    // Rewinding leaves the tween paused and may kill it if its target is lost, hence the check
    // before playing resumes. Reading the flag of a dead record works because records are recycled
    // only in the system's Step.
    t->RewindNow(includeDelay);
    if (t->alive) t->playing = true;
}
void TweenHandle::Rewind(bool includeDelay) {
    if (Tween* t = Controllable("Rewind")) t->RewindNow(includeDelay);
}
void TweenHandle::Complete() {
    if (Tween* t = Controllable("Complete")) t->CompleteNow();
}

}  // namespace engine
