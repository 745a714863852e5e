/*
 * Chains three scale tweens into a ring, each starting the next on completion, until disabling
 * kills the running one.
 */
#include "game/race/ScaleBigSmall.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace zandrove {

void ScaleBigSmall::OnEnable() { Grow(); }

void ScaleBigSmall::OnDisable() {
    if (curTweener.IsPlaying()) curTweener.Kill();
}

// The shares 0.25, 0.5 and 0.25 add up to one SingleShakeTime: 0.4 s gives steps of 0.1, 0.2 and
// 0.1 s.
void ScaleBigSmall::PulseTo(float scale, float share, void (ScaleBigSmall::*next)()) {
    curTweener =
        engine::Tweens::Scale(transform(), engine::Vector3(scale, scale, 1.0f), SingleShakeTime * share)
            .OnComplete([this, next] { (this->*next)(); });
}

void ScaleBigSmall::Grow() { PulseTo(1.0f + StrengthScale, 0.25f, &ScaleBigSmall::Shrink); }
void ScaleBigSmall::Shrink() { PulseTo(1.0f - StrengthScale, 0.5f, &ScaleBigSmall::Settle); }
void ScaleBigSmall::Settle() { PulseTo(1.0f, 0.25f, &ScaleBigSmall::Grow); }

}  // namespace zandrove
