#pragma once
// A handle to a running tween or sequence. It knows when its tween is gone (killed, completed
// and auto-killed, killed with its target, or its world ended): it then turns false and every
// call on it does nothing, so game code may keep one in a field and Kill it at any time.
//
//   TweenHandle t = Tweens::Scale(panel, Vector3::one(), 0.3f)
//                       .SetEase(Ease::OutBack)
//                       .OnComplete([this] { OnPopBoxOpened(); });
//
// The setters return the handle for chaining. A tween starts playing as soon as it is made and
// first moves in the tween phase of the frame it was made in (tweens made inside a tween's
// callback move from the next frame on). It takes its start value when it starts, after its
// delay; a tween inside a sequence takes it when the sequence reaches it.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

namespace engine {

class TweenHandle {
  public:
    TweenHandle() = default;

    // Alive: not killed yet (a completed tween that is not auto-killed stays alive).
    explicit operator bool() const { return get() != nullptr; }
    bool IsActive() const { return get() != nullptr; }
    bool IsPlaying() const;
    bool IsComplete() const;
    bool IsSequence() const;
    // Seconds played, without the delay (with every completed loop when includeLoops).
    float Elapsed(bool includeLoops = true) const;
    // One loop, or all loops (infinity when endless); without the delay.
    float Duration(bool includeLoops = true) const;
    int CompletedLoops() const;
    int Loops() const;
    float Delay() const;
    std::string_view Id() const;
    Object* Target() const;

    // ---- settings (before the tween starts; later changes apply from then on)
    TweenHandle& SetDelay(float seconds);
    // loops: 1 plays once, -1 endlessly. Yoyo plays every other loop backwards; Incremental
    // continues each loop from where the last ended.
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
    // When off, the finished tween stays (paused at its end) until killed, so it can restart.
    TweenHandle& SetAutoKill(bool autoKill = true);
    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetEase(Ease ease, float overshoot);
    // Unscaled: moves with real frame time, also while the time scale is 0.
    TweenHandle& SetUpdate(bool unscaled);
    TweenHandle& SetId(std::string id);
    // The object it belongs to: killed by Tweens::Kill(target) and when the target is destroyed.
    // A tween that moves an object (Scale, Move, Fade...) keeps writing and dying with that object;
    // the one named here is added as its owner, so it dies with whichever goes first and
    // Tweens::Kill(target) finds it too (a page ties the tweens of elements it does not own to
    // itself this way). A null target or one already being destroyed is refused with a warning.
    TweenHandle& SetTarget(Object* target);
    // The end value is a step from the start value.
    TweenHandle& SetRelative(bool relative = true);
    // Plays from the given end value to the current value, jumping there at once.
    TweenHandle& From();
    // Plays from this value to the given end value, jumping there at once.
    TweenHandle& From(float value);
    TweenHandle& From(Vector2 value);
    TweenHandle& From(const Vector3& value);
    TweenHandle& From(const Color& value);

    // ---- callbacks (one of each kind; a new one replaces the old)
    TweenHandle& OnStart(std::function<void()> callback);
    TweenHandle& OnUpdate(std::function<void()> callback);
    TweenHandle& OnStepComplete(std::function<void()> callback);
    TweenHandle& OnComplete(std::function<void()> callback);
    // Runs whenever the tween goes away: completed and auto-killed, killed, or its target destroyed.
    TweenHandle& OnKill(std::function<void()> callback);

    // Holds a lock (input, a busy flag) exactly as long as the tween lives: `lock` runs now and
    // `unlock` runs once, when the tween completes (just before OnComplete) or goes away on any
    // other path (killed, its target or owner destroyed, its sequence killed). An animation that
    // locks input this way cannot leak the lock. On an empty handle neither runs. Independent of
    // OnComplete and OnKill, which stay free for the caller.
    //
    //   Tweens::Scale(transform(), 1.0f, 0.3f)
    //       .HoldLock([] { Lock(); }, [] { Unlock(); })
    //       .OnComplete([self] { ... });
    TweenHandle& HoldLock(const std::function<void()>& lock, std::function<void()> unlock);

    // ---- control
    // Kills it (OnKill runs); with complete, it first jumps to its end (OnComplete runs).
    void Kill(bool complete = false);
    void Pause();
    void Play();
    void TogglePause();
    // Back to the start values and playing again (the delay again when includeDelay).
    void Restart(bool includeDelay = true);
    // Back to the start values, paused.
    void Rewind(bool includeDelay = true);
    // Jumps to the end: OnComplete runs, and the tween is killed unless auto-kill is off.
    // Endless tweens cannot complete.
    void Complete();

    bool operator==(const TweenHandle& other) const { return get() == other.get(); }

    // The live record, or null.
    detail::Tween* get() const;
    static TweenHandle Of(const detail::Tween* tween);

  protected:
    detail::Tween* Controllable(const char* what) const;
    uint32_t slot_ = UINT32_MAX;
    uint32_t generation_ = 0;
};

namespace detail {
// Handles resolve through one table for the whole process, so a handle that outlives its world
// turns false instead of pointing at freed memory.
class TweenSlots {
  public:
    static uint32_t Acquire(Tween* tween, uint32_t& generation);
    static void Release(uint32_t slot);
    static Tween* Resolve(uint32_t slot, uint32_t generation);
    // Room for this many tweens alive at once, so the first tweens of a session take no storage.
    static void Reserve(size_t count);
};
}  // namespace detail

}  // namespace engine
