#pragma once
// Feeds the curved world's bend to the shaders every frame: the bend along x and y, the point it
// bends from and how fast it falls off.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"

namespace zandrove {

class CurvedControl : public engine::Behaviour {
  public:
    // Set in the scene.
    engine::Ref<engine::Transform> CurveOrigin;
    float x = 0.0f;
    float y = 0.0f;
    float falloff = 0.0f;

    engine::Vector2 bendAmount;

    void Start() override;
    void Update() override;

  private:
    int bendAmountId = 0;
    int bendOriginId = 0;
    int bendFalloffId = 0;
};

}  // namespace zandrove
