#pragma once
// The hand that shows a standing player how to ride on: it swings 270 either side of where its
// template put it. The hub makes it the first time the bike is found standing and then only shows
// and hides it.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "game/liveops/GuideSwing.h"

namespace zandrove {

class UserGuide02 : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> hand;
    // The hand's local position after the last swing.
    engine::Vector3 pos;
    GuideSwing swing;

    // The hint's panel with its swinging hand "hand".
    static void Build(engine::GameObject* root);

    void Start() override;
    void Update() override;
};

}  // namespace zandrove
