#pragma once
// The punch of a kill, made under the player's rider: it plays its particles on its first frame and
// removes its object in the first frame after they have stopped.

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace zandrove {

class PunchEffect : public engine::Behaviour {
  public:
    // The effect's particles (the first system in the object's hierarchy when unset).
    engine::Ref<engine::ParticleSystem> p;

    void Start() override;
    void Update() override;
};

}  // namespace zandrove
