#pragma once
// The camera's motion-blur effect: whether it is on and how strong it is (0..1). Headless, it is
// recorded state that the race switches while the rider dashes.

#include "engine/core/Behaviour.h"
#include "engine/render/RenderCloning.h"

namespace engine {

class MotionBlur : public Behaviour {
  public:
    float blurAmount = 0.8f;

  protected:
    void OnAttached() override { RegisterRenderCloning(); }
};

}  // namespace engine
