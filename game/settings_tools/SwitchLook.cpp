/*
 * Animates a switch to its new state with separate tweens for the image's colour, the knob's
 * position and the knob's height.
 */
#include "game/settings_tools/SwitchLook.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace zandrove {

void SwitchLook::Apply(engine::Transform* tran, bool sw) {
    if (!tran) return;
    if (auto* image = tran->gameObject()->GetComponent<engine::Image>())
        engine::Tweens::Color(image, sw ? OnColor() : OffColor(), kDuration);
    engine::Transform* knob = tran->Find("circle");
    if (!knob) return;
    engine::Tweens::LocalMove(knob, engine::Vector3(sw ? kKnobX : -kKnobX, 0.0f, 0.0f), kDuration)
        .SetEase(engine::Ease::OutBack);
    // Two halves of 0.15 s, down to 0.6 and back to 1, so the squash ends together with the slide.
    engine::Tweens::Sequence(knob)
        .Append(engine::Tweens::ScaleY(knob, 0.6f, kDuration / 2))
        .Append(engine::Tweens::ScaleY(knob, 1.0f, kDuration / 2));
}

}  // namespace zandrove
