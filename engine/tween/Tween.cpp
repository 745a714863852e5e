/*
 * Moves a tween or a sequence through its delay, loops and completion, and writes the value for
 * each position to the target. Advance drives a tween by frame time, while ApplySequence places
 * its children through GotoNested with a time relative to their start. Both paths go through
 * Begin, which takes the start values, and then Apply. Callbacks run between these steps and can
 * end the tween, so the code checks for life before it goes on. Nested tweens check their root,
 * because losing a target despawns the whole tree.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/TweenSystem.h"

namespace engine::detail {

namespace {
// A frame that passes more loops than this (a tiny duration, a huge frame) drops the rest.
constexpr int kMaxLoopsPerStep = 1000;

float& At(Vector4& v, int i) {
    switch (i) {
        case 0:
            return v.x;
        case 1:
            return v.y;
        case 2:
            return v.z;
        default:
            return v.w;
    }
}

// Brings an angle into -180..180 by whole turns: 350 becomes -10, while 180 and -180 stay as they
// are.
float WrapAngle(float a) {
    while (a > 180.0f) a -= 360.0f;
    while (a < -180.0f) a += 360.0f;
    return a;
}
}  // namespace

// Drops the callbacks without running them, so a pending onRelease must have run before this.
void Tween::Reset() {
    parent = nullptr;
    isSequence = false;
    alive = false;
    playing = true;
    delayDone = false;
    started = false;
    valuesReady = false;
    complete = false;
    completedLoops = 0;
    position = 0.0f;
    elapsedDelay = 0.0f;
    delay = 0.0f;
    duration = 0.0f;
    loops = 1;
    loopType = LoopType::Restart;
    ease = Eases::kDefault;
    overshoot = Eases::kDefaultOvershoot;
    autoKill = true;
    unscaled = false;
    relative = false;
    id.clear();
    target.reset();
    targetKey = nullptr;
    owner.reset();
    ownerKey = nullptr;
    onRelease = nullptr;
    onStart = nullptr;
    onUpdate = nullptr;
    onStepComplete = nullptr;
    onComplete = nullptr;
    onKill = nullptr;
    access = {};
    customGet = nullptr;
    customSet = nullptr;
    start = end = change = endParam = Vector4();
    // Bits 0 to 3 stand for x, y, z and w; 0xF tweens all four.
    axes = 0xF;
    rotation = false;
    rotateMode = RotateMode::Fast;
    punch = false;
    waypoints.clear();
    segments.clear();
    items.clear();
    lastInsert = 0.0f;
    // Below any item's start, so that a callback at time 0 counts as not yet passed.
    seqPos = -1.0f;
}

// ---------------------------------------------------------------- values

Vector4 Tween::Read(Object* object) const {
    if (access.get) return access.get(object);
    return customGet ? customGet() : Vector4();
}

void Tween::Write(Object* object, Vector4 value) const {
    // The other axes are read again just before each write, so changes made to them elsewhere
    // during the tween survive.
    if (axes != 0xF) value = OnAxes(value, Read(object));
    if (access.set)
        access.set(object, value);
    else if (customSet)
        customSet(value);
}

// `value` on the tweened axes, `base` on the others.
Vector4 Tween::OnAxes(const Vector4& value, const Vector4& base) const {
    Vector4 out = base;
    Vector4 in = value;
    for (int i = 0; i < 4; ++i)
        if (axes & (1 << i)) At(out, i) = At(in, i);
    return out;
}

// Returns false only when the target is gone. Values already set by MakeFrom are kept, and a punch
// needs only its start because its offsets come from the waypoints.
bool Tween::StartValues() {
    if (valuesReady || isSequence) return true;
    Object* object = nullptr;
    if (access.get) {
        object = target.get();
        if (!object) return false;
    }
    start = Read(object);
    if (!punch) {
        // With start 10 and endParam 5, a relative tween ends at 15 and an absolute one at 5.
        end = relative ? OnAxes(start + endParam, start) : OnAxes(endParam, start);
        // For a turn from 350 to 10 this gives -340, which the wrap below makes 20, so the turn
        // passes through 360 and not 180.
        change = end - start;
        // The shortest way round; the tween still lands on the angles asked for.
        if (rotation && rotateMode == RotateMode::Fast && !relative)
            change = Vector4(WrapAngle(change.x), WrapAngle(change.y), WrapAngle(change.z), 0.0f);
    }
    valuesReady = true;
    return true;
}

// With `from`, runs from that value to endParam. Without it, endParam becomes the start and the
// current value the end: at 10 with endParam 0, it runs from 0 to 10. The start is written at
// once, before any delay.
void Tween::MakeFrom(const Vector4* from) {
    Object* object = nullptr;
    if (access.get) {
        object = target.get();
        if (!object) return;
    }
    Vector4 current = Read(object);
    if (from) {
        start = relative ? OnAxes(current + *from, current) : OnAxes(*from, current);
        end = relative ? OnAxes(current + endParam, current) : OnAxes(endParam, current);
    } else {
        start = relative ? OnAxes(current + endParam, current) : OnAxes(endParam, current);
        end = current;
    }
    change = end - start;
    if (rotation && rotateMode == RotateMode::Fast)
        change = Vector4(WrapAngle(change.x), WrapAngle(change.y), WrapAngle(change.z), 0.0f);
    valuesReady = true;
    Write(object, start);
}

// Finds the segment that holds `time` and eases from the previous waypoint to its own. With
// segments 0.1 and 0.2, time 0.15 is 0.05 into the second. The last segment also takes times that
// rounding leaves past the sum, and the end gives zero, so the target lands back on its start.
Vector3 Tween::PunchOffset(float time) const {
    if (time >= duration || waypoints.empty()) return Vector3::zero();
    float before = 0.0f;
    Vector3 from = Vector3::zero();
    for (size_t i = 0; i < waypoints.size(); ++i) {
        float seg = segments[i];
        if (time < before + seg || i + 1 == waypoints.size()) {
            float r = Eases::Evaluate(ease, time - before, seg, overshoot);
            return Vector3::LerpUnclamped(from, waypoints[i], r);
        }
        before += seg;
        from = waypoints[i];
    }
    return Vector3::zero();
}

// ---------------------------------------------------------------- applying a position

void Tween::Apply(float local, int loopIndex) {
    if (isSequence)
        ApplySequence(local, loopIndex);
    else
        ApplyTweener(local, loopIndex);
}

void Tween::ApplyTweener(float local, int loopIndex) {
    Object* object = nullptr;
    if (access.get) {
        object = target.get();
        if (!object) {
            LoseTarget();
            return;
        }
    }
    // Odd yoyo loops are mirrored: with duration 2, local 0.5 in loop 1 is read at 1.5.
    const bool backwards = loopType == LoopType::Yoyo && (loopIndex % 2) == 1;
    const float p = backwards ? duration - local : local;
    if (punch) {
        Write(object, start + Vector4(PunchOffset(p)));
        return;
    }
    float r;
    if (duration <= 0.0f)
        r = backwards ? 0.0f : 1.0f;
    else if (p <= 0.0f)
        r = 0.0f;
    else if (p >= duration)
        r = 1.0f;
    else
        r = Eases::Evaluate(ease, p, duration, overshoot);
    Vector4 v;
    // Each loop continues from where the last one ended: start 0, change 10, loop 2 at half way
    // gives 25.
    if (loopType == LoopType::Incremental)
        v = start + change * (static_cast<float>(loopIndex) + r);
    else if (r == 1.0f)
        v = end;  // exactly the end value, whatever the float sum would give
    else if (r == 0.0f)
        v = start;
    else
        v = start + change * r;
    Write(object, v);
}

void Tween::ApplySequence(float local, int loopIndex) {
    const bool backwards = loopType == LoopType::Yoyo && (loopIndex % 2) == 1;
    float p = backwards ? duration - local : local;
    // The ease bends the timeline itself, so children speed up and slow down together. The ends
    // are left out to stay exact.
    if (ease != Ease::Linear && duration > 0.0f && p > 0.0f && p < duration)
        p = Eases::Evaluate(ease, p, duration, overshoot) * duration;
    // This call covers the stretch from prev to p, and comparing both with an item's start tells
    // whether it was crossed just now.
    const float prev = seqPos;
    seqPos = p;
    Tween* root = Root();
    if (p >= prev) {
        for (size_t i = 0; i < items.size(); ++i) {
            SequenceItem& item = items[i];
            // Items are in the order they were added, not sorted by time, so a later one may still
            // be due.
            if (item.start > p) continue;
            if (!item.tween) {
                if (prev < item.start && !Fire(item.callback)) return;
                continue;
            }
            Tween& child = *item.tween;
            // Skipped only if it was already past its end last time; a child that ends within this
            // stretch still gets its final position.
            if (child.complete && prev >= item.start + child.FullDuration()) continue;
            child.GotoNested(p - item.start, true);
            if (!root->alive) return;
        }
    } else {
        // Last item first, so that when two tweens move the same property, the earlier one writes
        // last and its value stands.
        for (size_t i = items.size(); i-- > 0;) {
            SequenceItem& item = items[i];
            if (item.start > prev) continue;
            if (!item.tween) {
                // Strictly inside: the end where the yoyo turns does not call twice.
                if (p < item.start && item.start < prev && !Fire(item.callback)) return;
                continue;
            }
            Tween& child = *item.tween;
            if (!child.started) continue;
            if (child.complete && p >= item.start + child.FullDuration()) continue;
            child.GotoNested(std::max(p - item.start, 0.0f), false);
            if (!root->alive) return;
        }
    }
}

// Takes started children back to time 0, last first, then clears their progress so that they play
// again. They stay started, so onStart does not run twice and the start values are not read again.
void Tween::RewindChildren() {
    Tween* root = Root();
    for (size_t i = items.size(); i-- > 0;) {
        Tween* child = items[i].tween;
        if (!child || !child->started) continue;
        child->GotoNested(0.0f, false);
        if (!root->alive) return;
        child->complete = false;
        child->completedLoops = 0;
        child->position = 0.0f;
        child->seqPos = -1.0f;
    }
    seqPos = -1.0f;
}

void Tween::StartNextLoop() {
    // A sequence that starts over puts its tweens back first; a yoyo simply turns round.
    if (isSequence && loopType != LoopType::Yoyo) RewindChildren();
}

// ---------------------------------------------------------------- moving

bool Tween::Fire(std::function<void()>& callback) {
    Tween* root = Root();
    if (callback) {
        // Moved out while it runs: the callback may set a new callback of the same kind.
        std::function<void()> running = std::move(callback);
        running();
        if (!callback) callback = std::move(running);
    }
    return root->alive;
}

void Tween::LoseTarget() { system->Despawn(Root()); }

void Tween::Release() {
    if (!onRelease) return;
    // Emptied before the call, so the release runs at most once even if it leads back here.
    std::function<void()> release = std::move(onRelease);
    onRelease = nullptr;
    release();
}

bool Tween::Begin() {
    if (started) return true;
    if (!StartValues()) {
        LoseTarget();
        return false;
    }
    // Set before onStart runs, so a nested call to Begin does not start the tween again.
    started = true;
    return Fire(onStart);
}

// The state is final before the first callback, so callbacks see a completed tween. With autoKill
// off, the tween stays alive and can be rewound.
void Tween::Finish() {
    position = duration;
    complete = true;
    playing = false;
    if (!Fire(onUpdate)) return;
    if (!Fire(onStepComplete)) return;
    Release();
    if (!Root()->alive) return;
    if (!Fire(onComplete)) return;
    if (autoKill) system->Despawn(this);
}

void Tween::Advance(float dt) {
    if (!alive || !playing || complete) return;
    if (!delayDone) {
        elapsedDelay += dt;
        if (elapsedDelay < delay) return;
        // Time left over from the delay goes into the tween: delay 0.5, waited 0.4, dt 0.2 gives
        // it 0.1.
        dt = elapsedDelay - delay;
        elapsedDelay = delay;
        delayDone = true;
    }
    if (!Begin()) return;
    float p = position + dt;
    // Each round ends one loop exactly at its end. With duration 1 and p 2.3, two loops finish and
    // 0.3 remains for the third.
    for (int guard = 0;; ++guard) {
        if (duration > 0.0f && p < duration) break;
        Apply(duration, completedLoops);
        if (!alive) return;
        ++completedLoops;
        if (loops >= 0 && completedLoops >= loops) {
            Finish();
            return;
        }
        if (!Fire(onStepComplete)) return;
        StartNextLoop();
        if (!alive) return;
        if (duration <= 0.0f) {
            p = 0.0f;  // an endless loop of nothing: one round per frame
            break;
        }
        p -= duration;
        if (guard >= kMaxLoopsPerStep) {
            p = std::fmod(p, duration);
            break;
        }
    }
    position = p;
    Apply(p, completedLoops);
    if (!alive) return;
    Fire(onUpdate);
}

void Tween::GotoNested(float time, bool forward) {
    Tween* root = Root();
    float t = time - delay;
    if (t < 0.0f) {
        // Still in its delay: an unstarted child is left alone, and a started one is held at its
        // beginning.
        if (!started) return;
        t = 0.0f;
    }
    if (!Begin()) return;
    const int n = loops < 1 ? 1 : loops;
    const float full = duration * static_cast<float>(n);
    if (t > full) t = full;
    int index = n - 1;
    float local = duration;
    if (duration > 0.0f) {
        // The cap keeps the very end in the last loop: duration 1, three loops, t 3 gives index 2
        // and local 1, not the start of a fourth loop.
        index = std::min(static_cast<int>(t / duration), n - 1);
        local = t - static_cast<float>(index) * duration;
    }
    if (forward) {
        // Loops jumped over are still played to their ends one by one, so their step callbacks run
        // and nested sequences finish properly.
        while (completedLoops < index) {
            Apply(duration, completedLoops);
            if (!root->alive) return;
            ++completedLoops;
            if (!Fire(onStepComplete)) return;
            StartNextLoop();
            if (!root->alive) return;
        }
        position = local;
        Apply(local, index);
        if (!root->alive) return;
        if (!Fire(onUpdate)) return;
        // The complete flag makes the end callbacks run once per pass. Unlike Finish, nothing is
        // despawned here, as the sequence may need the child again.
        if (t >= full && !complete) {
            complete = true;
            completedLoops = n;
            if (!Fire(onStepComplete)) return;
            Release();
            if (!root->alive) return;
            Fire(onComplete);
        }
    } else {
        // A tween without duration has full = 0, which each t would satisfy, so it counts as
        // complete only while t is above 0.
        complete = duration > 0.0f ? t >= full : t > 0.0f;
        completedLoops = complete ? n : index;
        position = local;
        Apply(local, index);
    }
}

// An endless tween has no end to jump to, so it is left alone. Skipped loops fire no step
// callbacks of their own; Finish fires one.
void Tween::CompleteNow() {
    if (!alive || complete || loops < 0) return;
    delayDone = true;
    elapsedDelay = delay;
    if (!Begin()) return;
    const int last = loops - 1;
    // The last loop's index matters for yoyo: with two loops, index 1 runs backwards and ends on
    // the start value.
    Apply(duration, last);
    if (!alive) return;
    completedLoops = loops;
    Finish();
}

// Leaves the tween paused at its start. Without includeDelay, a delay that has already passed is
// not waited for again.
void Tween::RewindNow(bool includeDelay) {
    if (!alive) return;
    if (isSequence) {
        if (started) RewindChildren();
    } else if (started || valuesReady) {
        ApplyTweener(0.0f, 0);
    }
    if (!alive) return;
    position = 0.0f;
    completedLoops = 0;
    complete = false;
    playing = false;
    if (includeDelay) {
        delayDone = false;
        elapsedDelay = 0.0f;
    }
}

}  // namespace engine::detail
