/*
 * Shows a signed number that rises and fades; Play starts the move, the repeated fade and the
 * delayed destroy together, all timed from ChangeTime.
 */
#include "game/screens/race/UIStaminaEffect.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/screens/hub/PageBuilder.h"

namespace zandrove {

void UIStaminaEffect::Play(int amount) {
    if (canvasGroup) canvasGroup->SetAlpha(1.0f);
    // to_string already writes the minus, so 5 gives "+5", -3 gives "-3" and 0 gives "0".
    if (Info) Info->SetText(amount > 0 ? "+" + std::to_string(amount) : std::to_string(amount));
    engine::Transform* self = transform();
    engine::Tweens::LocalMoveY(self, self->localPosition().y + YChange, ChangeTime);
    // With 0.5 s the steps are 0.05 s apart: this one takes alpha to about 0.9 at once, and nine
    // repeats bring it near 0 at 0.45 s, before the destroy.
    FadeStep();
    InvokeRepeating("FadeStep", ChangeTime / 10.0f, ChangeTime / 10.0f);
    world().Destroy(gameObject(), ChangeTime);
}

void UIStaminaEffect::FadeStep() {
    if (!canvasGroup) return;
    const float alpha = canvasGroup->alpha() - 0.1f;
    canvasGroup->SetAlpha(alpha > 0.0f ? alpha : 0.0f);
    if (alpha <= 0.0f) CancelInvoke("FadeStep");
}

void UIStaminaEffect::Builder(engine::GameObject* root) {
    PageBuilder::Element(root, "", engine::Vector2(0, 0), engine::Vector2(160, 60));
    auto* effect = root->AddComponent<UIStaminaEffect>();
    effect->canvasGroup = engine::Ref<engine::CanvasGroup>(root->AddComponent<engine::CanvasGroup>());
    engine::Text* info = PageBuilder::TextAt(root, "Info", engine::Vector2(0, 0), engine::Vector2(160, 60), 34);
    info->SetRaycastTarget(false);
    effect->Info = engine::Ref<engine::Text>(info);
}

}  // namespace zandrove
