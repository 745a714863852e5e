#pragma once
// Chooses the vibration switch when the main scene starts: on for a HIGH-tier device, unless the
// player stored a choice.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace zandrove {

class GameSetting : public engine::Behaviour {
  public:
    // The sun, set in the scene.
    engine::Ref<engine::GameObject> mainLight;

    void Start() override;
};

}  // namespace zandrove
