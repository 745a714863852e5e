#pragma once
// A flash of an image: invisible at first; after `DelayTime` it lights up in 0.2 s and fades over
// `DurationTime`, once or without end.

#include "engine/core/Behaviour.h"
#include "engine/tween/Sequence.h"

namespace zandrove {

class LightEffects : public engine::Behaviour {
  public:
    float DurationTime = 2.0f;
    float DelayTime = 0.5f;
    bool isLoop = false;

    void Awake() override;
    void Start() override;

  private:
    engine::Sequence flash_;
};

}  // namespace zandrove
