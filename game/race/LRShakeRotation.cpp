#include "game/race/LRShakeRotation.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace zandrove {

void LRShakeRotation::OnEnable() {
    shakedTimes = 0;
    First();
}

void LRShakeRotation::OnDisable() {
    if (curTweener.IsPlaying()) curTweener.Kill();
    // The next rest's call would start a swing on a disabled icon.
    CancelInvoke("First");
    transform()->SetLocalEulerAngles(engine::Vector3::zero());
}

void LRShakeRotation::SwingTo(float z, float share, void (LRShakeRotation::*next)()) {
    // The tween belongs to this object's transform and dies with it.
    curTweener =
        engine::Tweens::LocalRotate(transform(), engine::Vector3(0.0f, 0.0f, z), SingleShakeTime * share)
            .OnComplete([this, next] { (this->*next)(); });
}

void LRShakeRotation::First() {
    SwingTo(static_cast<float>(StrengthArc), 0.25f, &LRShakeRotation::SwingLeft);
}
void LRShakeRotation::SwingLeft() {
    SwingTo(-static_cast<float>(StrengthArc), 0.5f, &LRShakeRotation::SwingBack);
}
void LRShakeRotation::SwingBack() { SwingTo(0.0f, 0.25f, &LRShakeRotation::SwingDone); }

void LRShakeRotation::SwingDone() {
    ++shakedTimes;
    if (shakedTimes < SingleShakeTimes) {
        First();
        return;
    }
    shakedTimes = 0;
    Invoke("First", Interval);
}

}  // namespace zandrove
