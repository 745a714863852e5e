#pragma once
// Bobbing of a tip over a level slot: up by `Distance` and back over `Time` each way, without end.
// The level strip starts and pauses it. The loop, once made, is kept even after a pause kills it,
// so a later start does not make a new one: a paused tip stays still.

#include "engine/core/Behaviour.h"
#include "engine/tween/Sequence.h"

namespace zandrove {

class SuspensionEffect : public engine::Behaviour {
  public:
    float Distance = 10.0f;
    float Time = 0.5f;
    engine::Sequence sequence;
    float originalY = 0.0f;

    void Start() override;
    void SetSuspensionEffect();
    void SuspensionPause();

  private:
    bool holdsSequence_ = false;
};

}  // namespace zandrove
