/*
 * Clears an image's alpha in Awake, so it cannot show before Start queues the delayed flash as one
 * tween sequence.
 */
#include "game/race/LightEffects.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace zandrove {

void LightEffects::Awake() {
    if (auto* image = GetComponent<engine::Image>()) {
        engine::Color c = image->color();
        c.a = 0.0f;
        image->SetColor(c);
    }
}

void LightEffects::Start() {
    auto* image = GetComponent<engine::Image>();
    if (!image) return;
    flash_ = engine::Tweens::Sequence(this);
    flash_.Append(engine::Tweens::Fade(image, 1.0f, 0.2f))
        .Append(engine::Tweens::Fade(image, 0.0f, DurationTime));
    flash_.SetDelay(DelayTime);
    // A count of -1 repeats the sequence without end.
    if (isLoop) flash_.SetLoops(-1);
}

}  // namespace zandrove
