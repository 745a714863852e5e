/*
 * Shows a short message in a panel that scales in at the start and scales out before its object is
 * destroyed. Template builds the parts and fills in the references that the other methods use. The
 * button and the escape event both end in close, which takes effect once.
 */
#include "game/rewards/BoxTipsPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Localize.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/screens/hub/PageBuilder.h"

namespace zandrove {

using engine::Vector2;

engine::Template BoxTipsPanel::Template() {
    return engine::Template(kTemplateName, [](engine::GameObject* root) {
        PageBuilder::Stretch(root, "");
        auto* panel = root->AddComponent<BoxTipsPanel>();
        panel->Panel = engine::Ref<engine::Transform>(
            PageBuilder::ImageAt(root, "Panel", Vector2(0, 0), Vector2(560, 240))->transform());
        panel->TextLabel = engine::Ref<engine::Text>(PageBuilder::Label(
            root, "Panel/TextLabel", "tips_default", Vector2(0, 30), Vector2(520, 140), 30));
        PageBuilder::ButtonAt(root, "Panel/CloseBtn", Vector2(0, -80), Vector2(200, 70),
                              [](engine::GameObject* b) {
                                  // The panel is looked up from the pressed button, so the
                                  // callback captures nothing and serves each instance made from
                                  // the template.
                                  if (auto* self = b->GetComponentInParent<BoxTipsPanel>()) self->close();
                              });
        PageBuilder::Label(root, "Panel/CloseBtn/Text", "IAP_OK", Vector2(0, 0), Vector2(200, 70), 28);
    });
}

void BoxTipsPanel::Start() {
    if (engine::Transform* panel = Panel.get()) {
        // Starts from zero so that the tween has something to grow from; OutBack swings slightly
        // past full size before settling.
        panel->SetLocalScale(engine::Vector3::zero());
        engine::Tweens::Scale(panel, 1.0f, kAnimeSeconds).SetEase(engine::Ease::OutBack);
    }
}

void BoxTipsPanel::OnEnable() {
    isKeyEscapeClicked = false;
    // Paired with the removal in OnDisable, so a disabled panel doesn't answer the escape key.
    if (EventManager* events = EventManager::Instance.get().get())
        events->KeyEscapeClicked.AddListener(this, &BoxTipsPanel::OnKeyEscapeClicked);
}

void BoxTipsPanel::OnDisable() {
    if (EventManager* events = EventManager::Instance.get().get())
        events->KeyEscapeClicked.RemoveListener(this, &BoxTipsPanel::OnKeyEscapeClicked);
}

void BoxTipsPanel::SetText(const std::string& text) {
    engine::Text* label = TextLabel.get();
    if (!label) return;
    // The given text replaces the template's own term.
    if (auto* localize = label->gameObject()->GetComponent<engine::Localize>()) localize->SetEnabled(false);
    label->SetText(text);
}

void BoxTipsPanel::OnKeyEscapeClicked() {
    if (isKeyEscapeClicked) return;
    isKeyEscapeClicked = true;
    close();
}

void BoxTipsPanel::close() {
    // A press and an escape can both come while the panel shrinks; the second must not start
    // another tween or destruction.
    if (closing_) return;
    closing_ = true;
    if (engine::Transform* panel = Panel.get())
        engine::Tweens::Scale(panel, 0.0f, kAnimeSeconds).SetEase(engine::Ease::InBack);
    // The delay equals the tween's length, so the shrinking is seen to its end. The object goes
    // even if Panel is unset.
    world().Destroy(gameObject(), kAnimeSeconds);
}

}  // namespace zandrove
