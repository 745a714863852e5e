#pragma once
// An effect that rides along with the rider (the boost streaks "addSpeed", the wind "wind"): on
// creation it keeps its offset from the rider and switches itself off; while on, it stays at that
// offset, its x held inside the road for the boost streaks and drawn in for the wind.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace zandrove {

class addSpeed_Follow : public engine::Behaviour {
  public:
    engine::Vector3 offset;
    engine::Ref<engine::Transform> player;
    std::string type;

    void Awake() override;
    void Update() override;
};

}  // namespace zandrove
