#pragma once
// An icon that shakes for attention: three quick left-right swings of `StrengthArc` degrees, then
// a rest of `Interval` seconds, for as long as it is enabled. Disabling it stops the swing and
// sets it upright.

#include "engine/core/Behaviour.h"
#include "engine/tween/TweenHandle.h"

namespace zandrove {

class LRShakeRotation : public engine::Behaviour {
    ZANDROVE_METHODS(LRShakeRotation, ZMETHOD(LRShakeRotation, First))
  public:
    int StrengthArc = 30;
    int SingleShakeTimes = 3;
    float SingleShakeTime = 0.1f;
    float Interval = 1.0f;
    int shakedTimes = 0;
    engine::TweenHandle curTweener;

    void OnEnable() override;
    void OnDisable() override;
    // One swing: right, left, back upright.
    void First();

  private:
    void SwingTo(float z, float share, void (LRShakeRotation::*next)());
    void SwingLeft();
    void SwingBack();
    void SwingDone();
};

}  // namespace zandrove
