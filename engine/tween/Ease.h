#pragma once
// Easing curves of the tweens: a curve maps elapsed time to the share of the change applied.
// The back curves overshoot by `overshoot` (1.70158 gives a 10% overshoot); the other curves
// ignore it. Computed in float, as the tuned values of the game were.

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
};

class Eases {
  public:
    // What a tween uses when no ease is set. Sequences default to Linear instead, so that the
    // tweens inside them keep their own timing.
    static constexpr Ease kDefault = Ease::OutQuad;
    static constexpr float kDefaultOvershoot = 1.70158f;

    // Share of the change at `time` of `duration` (0 at the start, 1 at the end; the back curves
    // go beyond 0..1 in between). A duration of 0 or less gives 1.
    static float Evaluate(Ease ease, float time, float duration, float overshoot = kDefaultOvershoot);
};

}  // namespace engine
