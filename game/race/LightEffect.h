#pragma once
// A light that turns slowly: from half a second after its first frame, one degree about z every
// 0.02 s.

#include "engine/core/Behaviour.h"

namespace zandrove {

class LightEffect : public engine::Behaviour {
    ZANDROVE_METHODS(LightEffect, ZMETHOD(LightEffect, LightRotateEffect))
  public:
    void Start() override;
    void LightRotateEffect();
};

}  // namespace zandrove
