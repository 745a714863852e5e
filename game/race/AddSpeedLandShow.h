#pragma once
// A boost board's light: the rider passing through the board's trigger switches its effect on.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace zandrove {

class AddSpeedLandShow : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> AddSpeedShow_FX;
    void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace zandrove
