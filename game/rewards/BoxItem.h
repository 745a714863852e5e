#pragma once
// The track box that becomes the lucky box after the race. It only retires itself: once the player
// is more than 15 units past it, it hides.

#include "engine/core/Behaviour.h"

namespace zandrove {

class BoxItem : public engine::Behaviour {
  public:
    static constexpr float kBehind = 15.0f;

    bool isEnable = false;
    // The box's place along the track, taken when it is enabled.
    float z = 0.0f;

    void OnEnable() override;
    void OnDisable() override { isEnable = false; }
    void Update() override;
};

}  // namespace zandrove
