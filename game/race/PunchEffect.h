#pragma once
// The punch of a kill, made under the player's rider: it plays its particles on its first frame and
// removes its object in the first frame after they have stopped. A punch from the player's pool
// (PlayerController.punchEffects) goes back there instead, and plays again on the first frame
// of its next showing; one made anywhere else is destroyed.

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace zandrove {

class PunchEffect : public engine::Behaviour {
  public:
    // The effect's particles (the first system in the object's hierarchy when unset).
    engine::Ref<engine::ParticleSystem> p;

    void OnEnable() override;
    void Update() override;

  private:
    void Retire();
    bool playPending_ = false;
};

}  // namespace zandrove
