#pragma once
// The rider's blob shadow: it stays under the bike and shows only on the ground or on the sky
// road, never in the air.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace zandrove {

class FollowShadow : public engine::Behaviour {
  public:
    // The rider, set in the scene.
    engine::Ref<engine::GameObject> Player;
    // The shadow's own height, taken on creation.
    float StartPosY = 0.0f;

    void Awake() override;
    void Update() override;

    // Whether a rider at height y casts the shadow, with the sky road at rainbowHeight.
    static bool CastsShadow(float y, float rainbowHeight);
};

}  // namespace zandrove
