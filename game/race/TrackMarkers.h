#pragma once
// Small components that track and rider objects carry as markers or for a one-time setup.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace zandrove {

// Straightens its target on its first frame.
class Incline : public engine::Behaviour {
  public:
    engine::Ref<engine::Transform> incline_Target;
    float MaxIncline_RotationZ = 45.0f;
    float PlayerCurrent_Rotation = 0.0f;
    float MaxHspeed = 15.0f;

    void Start() override;
};

// Marks a rider model: the pages that show a rider hide the crown under the first one they find.
class DeathDetector : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> biker;

    void OnTriggerEnter(engine::Collider* other) override;
};

// Marks the speed tips of a map.
class mapSpeedTips : public engine::Behaviour {};

}  // namespace zandrove
