#pragma once
// The refit hammer: its animation plays the hit effect at PlayHammerHit and, at HammerAniOver, opens
// the refit result page and hides the hammer again.

#include "engine/anim/AnimatorController.h"
#include "engine/core/Behaviour.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Object.h"

namespace engine {
class ParticleSystem;
}

namespace zandrove {

class HammerHitShow : public engine::Behaviour {
  public:
    engine::Ref<engine::ParticleSystem> HitFX;

    // The hammer's swing: the hit at 0.6, the end at 1.
    static engine::AnimatorControllerPtr HammerAnimator();

    void OnEnable() override;
    void PlayHammerHit();
    void HammerAniOver();

    ZANDROVE_METHODS(HammerHitShow, ZMETHOD(HammerHitShow, PlayHammerHit), ZMETHOD(HammerHitShow, HammerAniOver))
};

}  // namespace zandrove
