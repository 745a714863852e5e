#pragma once
// A crowd beside the track: its animators stand still until a rider is in its trigger, then wake
// one after another, 0.1 s apart; they stop the same way once the rider has gone. The wake-up
// starts once per stay, not on every physics step of it: a bike waiting at the start line
// would otherwise pile up a routine a step.

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace zandrove {

class audiencesAni : public engine::Behaviour {
  public:
    std::vector<engine::Ref<engine::Animator>> anis;
    // The wait between two animators.
    float ws = 0.1f;

    void Awake() override;
    void OnTriggerStay(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    engine::Routine Switch(bool on);
    // A wake-up was started since the last exit.
    bool waking_ = false;
};

}  // namespace zandrove
