#pragma once
// Widens the main camera's field of view with the rider's speed: from `Fov_MinParam` at the base
// speed to `Fov_MaxParam` at 1.7 times it. While the pre-race item bar is shown the view is left
// alone; once the items run it eases back to the speed rule over one second.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"

namespace zandrove {

class FovController : public engine::Behaviour {
  public:
    // The camera's field of view on its first frame.
    float Old_Camera_FieldOfView = 60.0f;
    // The range, set in the scene; the rider widens the top back to 105 after a super dash.
    float Fov_MinParam = 60.0f;
    float Fov_MaxParam = 105.0f;
    float Fov_MinSpeed = 0.0f;
    float Fov_MaxSpeed = 0.0f;
    float baseCameraFieldOfView = 60.0f;
    float lerpRate = 0.0f;

    void Start() override;
    void Update() override;

  private:
    engine::Ref<engine::Camera> camera_;
    // The field of view the speed rule asks for, unclamped; false when the base speed gives no range.
    bool SpeedRule(float& fov);
};

}  // namespace zandrove
