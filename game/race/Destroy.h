#pragma once
// Hides its object `WaitTime` seconds after its first frame (it is deactivated, not destroyed), as
// an effect that should only show for a moment.

#include "engine/core/Behaviour.h"
#include "engine/routine/Routine.h"

namespace zandrove {

class Destroy : public engine::Behaviour {
  public:
    float WaitTime = 0.0f;

    void Start() override;

  private:
    engine::Routine HideLater();
};

}  // namespace zandrove
