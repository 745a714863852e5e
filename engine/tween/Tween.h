#pragma once
// The record behind a TweenHandle: one tweener (a value moving from a start to an end) or one
// sequence (tweens and callbacks laid out on a timeline). Game code never touches it; it goes
// through TweenHandle and the Tweens facade. Records are pooled by their TweenSystem and reused.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/tween/Ease.h"

namespace engine {

class TweenSystem;

enum class LoopType { Restart, Yoyo, Incremental };

// Fast turns each Euler angle the shortest way (never more than 180 degrees per axis);
// FastBeyond360 goes the whole way from the start angles to the end angles.
enum class RotateMode { Fast, FastBeyond360 };

namespace detail {

class Tween;

// Reads and writes the tweened value of a target object (vectors and colours as 4 floats).
struct TweenAccessor {
    Vector4 (*get)(Object* target) = nullptr;
    void (*set)(Object* target, const Vector4& value) = nullptr;
};

struct SequenceItem {
    float start = 0.0f;
    Tween* tween = nullptr;  // null: a callback
    std::function<void()> callback;
};

class Tween {
  public:
    // ---- identity
    TweenSystem* system = nullptr;
    uint32_t slot = UINT32_MAX;
    uint32_t generation = 0;
    Tween* parent = nullptr;  // the sequence holding it
    bool isSequence = false;

    // ---- state
    bool alive = false;
    bool playing = true;
    bool delayDone = false;
    bool started = false;      // OnStart fired, start values taken
    bool valuesReady = false;  // start and change known (From sets them before the start)
    bool complete = false;
    int completedLoops = 0;
    float position = 0.0f;  // within the current loop
    float elapsedDelay = 0.0f;

    // ---- settings
    float delay = 0.0f;
    float duration = 0.0f;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Eases::kDefault;
    float overshoot = Eases::kDefaultOvershoot;
    bool autoKill = true;
    bool unscaled = false;
    bool relative = false;
    std::string id;
    Ref<Object> target;
    const Object* targetKey = nullptr;
    // Value tweens and sequences: the object whose death kills them (kept apart from the target,
    // so SetTarget never frees a tween from its owner).
    Ref<Object> owner;
    const Object* ownerKey = nullptr;
    // Found by Tweens::Kill(object) and IsTweening(object): the target, or the owner that
    // SetTarget gave a tween which moves something else.
    bool BelongsTo(const Object* object) const {
        return targetKey == object || (access.get && ownerKey == object);
    }

    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;
    // A lock held for the tween's life (TweenHandle::HoldLock): runs once, as it completes or dies.
    std::function<void()> onRelease;

    // ---- tweener
    TweenAccessor access;                // on the target ...
    std::function<Vector4()> customGet;  // ... or through these
    std::function<void(const Vector4&)> customSet;
    Vector4 start, end, change;
    Vector4 endParam;       // the end (or the step, when relative) as given
    uint8_t axes = 0xF;     // components written; others keep the current value
    bool rotation = false;  // the value is Euler angles
    RotateMode rotateMode = RotateMode::Fast;
    bool punch = false;
    std::vector<Vector3> waypoints;  // punch offsets from the start
    std::vector<float> segments;     // punch segment durations

    // ---- sequence
    std::vector<SequenceItem> items;
    float lastInsert = 0.0f;
    float seqPos = -1.0f;  // eased position of the last apply; -1 before the loop began

    Tween* Root() {
        Tween* t = this;
        while (t->parent) t = t->parent;
        return t;
    }
    // Delay, once, plus every loop (inside a sequence endless loops count once).
    float FullDuration() const { return delay + duration * static_cast<float>(loops < 0 ? 1 : loops); }
    bool HasTargetAccess() const { return access.get != nullptr; }

    // Back to a fresh record, keeping the memory of its lists.
    void Reset();

    // ---- the timeline (Tween.cpp). After any call that may run a callback, the caller checks
    // Root()->alive: a callback may kill the tween, and a lost target kills it.

    // One frame of a tween that is not inside a sequence.
    void Advance(float dt);
    // Inside a sequence: goes to `time` of its own timeline (its delay included).
    void GotoNested(float time, bool forward);
    // Jumps to the end of the last loop with the callbacks; auto-kill applies.
    void CompleteNow();
    // Back to the start values, paused.
    void RewindNow(bool includeDelay);
    // Takes the start values now and jumps to `from` (or to the given end, made the start).
    void MakeFrom(const Vector4* from);
    // Runs the held lock's release, once.
    void Release();

  private:
    bool StartValues();
    // Takes the start values and runs OnStart the first time; false when the tween died.
    bool Begin();
    void Apply(float local, int loopIndex);
    void ApplyTweener(float local, int loopIndex);
    void ApplySequence(float local, int loopIndex);
    void StartNextLoop();
    void RewindChildren();
    void Finish();
    Vector3 PunchOffset(float time) const;
    Vector4 Read(Object* object) const;
    void Write(Object* object, Vector4 value) const;
    Vector4 OnAxes(const Vector4& value, const Vector4& base) const;
    // Runs a callback; false when the tween (or its sequence) died meanwhile.
    bool Fire(std::function<void()>& callback);
    void LoseTarget();
};

}  // namespace detail
}  // namespace engine
