#pragma once
// Spins its object about its own axes, each switched on separately, in degrees per second.

#include "engine/core/Behaviour.h"

namespace zandrove {

class AutoRotate : public engine::Behaviour {
  public:
    bool rotateX = false;
    bool rotateY = false;
    bool rotateZ = false;
    float xSpeed = 0.0f;
    float ySpeed = 0.0f;
    float zSpeed = 0.0f;
    void Update() override;
};

}  // namespace zandrove
