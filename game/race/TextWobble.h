#pragma once
// A text that pulses larger than life: scale 1.1 +- 0.2 on x and y, in real time.

#include "engine/core/Behaviour.h"

namespace zandrove {

class TextWobble : public engine::Behaviour {
  public:
    void Update() override;
};

}  // namespace zandrove
