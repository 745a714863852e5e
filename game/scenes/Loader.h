#pragma once
// The main scene's bootstrap, created right after the event hub and the player state: it has the
// device's graphics tier computed, then creates the persistent managers that do not exist yet from
// the templates the scene gives it. The managers survive scene loads and keep their first copy, so
// a later start of the main scene only recomputes the tier.

#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"

namespace zandrove::Completed {

class Loader : public engine::Behaviour {
  public:
    // The race session with its tuning record on one object.
    engine::Template gameManager;
    // The sound manager and the track builder, each on its own object.
    engine::Template soundManager;
    engine::Template levelManager;

    void Awake() override;
};

}  // namespace zandrove::Completed
