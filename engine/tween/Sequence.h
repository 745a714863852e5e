#pragma once
// A timeline of tweens and callbacks that plays as one tween: it has its own delay, loops,
// ease (Linear unless set) and callbacks, and is killed, paused and completed as a whole.
//
//   Sequence s = Tweens::Sequence(this);  // owned: killed when its owner is destroyed
//   s.Append(Tweens::Scale(knob, Vector3(1, 0.6f, 1), 0.15f))   // 0.00 .. 0.15
//    .Append(Tweens::Scale(knob, Vector3::one(), 0.15f))        // 0.15 .. 0.30
//    .Join(Tweens::Color(image, green, 0.15f))                  // 0.15 .. 0.30
//    .AppendCallback([] { ... });                               // at 0.30
//
// Tweens placed in a sequence stop moving on their own; their start values are taken when the
// sequence reaches them. A sequence is filled before it starts; later additions are refused.
// A destroyed target of any tween inside kills the whole sequence (OnKill runs).

#include <functional>

#include "engine/tween/TweenHandle.h"

namespace engine {

class Sequence : public TweenHandle {
  public:
    Sequence() = default;
    // Empty unless the handle is a sequence, so a field can take what a chain of setters returns.
    Sequence(const TweenHandle& handle);  // NOLINT: implicit on purpose

    // At the end of the timeline.
    Sequence& Append(const TweenHandle& tween);
    // At the same time as the tween appended or inserted last.
    Sequence& Join(const TweenHandle& tween);
    Sequence& Insert(float time, const TweenHandle& tween);
    Sequence& AppendInterval(float seconds);
    // Moves everything later by `seconds`.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float time, std::function<void()> callback);

  private:
    detail::Tween* Editable(const char* what) const;
    Sequence& Place(float time, const TweenHandle& tween, const char* what);
};

}  // namespace engine
