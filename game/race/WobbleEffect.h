#pragma once
// A widget that breathes: its scale swings by a tenth around 1 on x and y, in real time.

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"

namespace zandrove {

// Scales `t` on x and y to base + amplitude x sin(real time since start x speed).
void WobbleScale(engine::Transform* t, float base, float amplitude, float speed);

class WobbleEffect : public engine::Behaviour {
  public:
    float speed = 6.0f;
    void Update() override;
};

}  // namespace zandrove
