#pragma once
// A widget that pulses without rest: a little bigger, a little smaller, back to 1, again. On
// disable the pulse stops where it is.

#include "engine/core/Behaviour.h"
#include "engine/tween/TweenHandle.h"

namespace zandrove {

class ScaleBigSmall : public engine::Behaviour {
  public:
    float StrengthScale = 0.1f;
    float SingleShakeTime = 0.4f;
    engine::TweenHandle curTweener;

    void OnEnable() override;
    void OnDisable() override;

  private:
    void PulseTo(float scale, float share, void (ScaleBigSmall::*next)());
    void Grow();
    void Shrink();
    void Settle();
};

}  // namespace zandrove
