#pragma once
// Ties the scene's two lights to the main camera: they are on only while its camera draws.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace zandrove {

class MaindirlightOnOrOff : public engine::Behaviour {
  public:
    // Set in the scene.
    engine::Ref<engine::GameObject> MainDirLight;
    engine::Ref<engine::GameObject> AssistLight;
    engine::Ref<engine::GameObject> MainCamera;

    void Update() override;
    // Both lights off at once; the next frame turns them on again while the camera draws.
    void OtherlightOff();

  private:
    void SetLights(bool on);
};

}  // namespace zandrove
