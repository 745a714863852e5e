/*
 * Builds and runs a small popup that shows one item and closes itself. SetAwardInfo fills in the
 * icon and starts the scale-in; the OK button and the Back key both end in OnOkBtn, which shrinks
 * the panel and destroys the page afterwards. Awake must have found "Panel" before SetAwardInfo
 * can show anything.
 */
#include "game/rewards/ReceiveAwardPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/core/GameData.h"
#include "game/screens/hub/PageBuilder.h"

namespace zandrove {

using engine::Vector2;

engine::Template ReceiveAwardPanel::Template() {
    return engine::Template(kTemplateName, [](engine::GameObject* root) {
        root->AddComponent<ReceiveAwardPanel>();
        PageBuilder::Blocker(root, "", engine::Color(0, 0, 0, 0.7f));
        PageBuilder::ImageAt(root, "Panel", Vector2(0, 0), Vector2(480, 480));
        PageBuilder::ImageAt(root, "Panel/Icon", Vector2(0, 60), Vector2(180, 180));
        PageBuilder::TextAt(root, "Panel/NumText", Vector2(0, -60), Vector2(200, 60), 36);
        PageBuilder::ButtonAt(root, "Panel/OkBtn", Vector2(0, -170), Vector2(220, 80), [](engine::GameObject* b) {
            // Looks the page up from the pressed button, so the template holds no pointer to any
            // one panel.
            if (auto* self = b->GetComponentInParent<ReceiveAwardPanel>()) self->OnOkBtn();
        });
        PageBuilder::Label(root, "Panel/OkBtn/Text", "ok", Vector2(0, 0), Vector2(220, 80), 30);
    });
}

void ReceiveAwardPanel::Awake() {
    if (engine::Transform* panel = transform()->Find("Panel")) Panel = engine::Ref<engine::Transform>(panel);
}

void ReceiveAwardPanel::OnEnable() {
    isKeyEscapeClicked = false;
    // Paired with the removal in OnDisable, so a hidden panel does not react to the Back key.
    if (EventManager* events = EventManager::Instance.get().get())
        events->KeyEscapeClicked.AddListener(this, &ReceiveAwardPanel::OnKeyEscapeClicked);
}

void ReceiveAwardPanel::OnDisable() {
    if (EventManager* events = EventManager::Instance.get().get())
        events->KeyEscapeClicked.RemoveListener(this, &ReceiveAwardPanel::OnKeyEscapeClicked);
}

void ReceiveAwardPanel::SetAwardInfo(int itemId) {
    engine::Transform* panel = Panel.get();
    if (!panel) return;
    // Starting from zero gives the OutBack tween its full range, from nothing to a scale of 1.
    panel->SetLocalScale(engine::Vector3::zero());
    engine::Tweens::Scale(panel, 1.0f, kAnimeSeconds).SetEase(engine::Ease::OutBack);
    if (engine::Transform* icon = panel->Find("Icon"))
        if (auto* image = icon->gameObject()->GetComponent<engine::Image>())
            if (GameData* data = GameData::Instance()) image->SetSprite(data->GetBikeRiderIconById(itemId));
    if (engine::Transform* count = panel->Find("NumText"))
        if (auto* text = count->gameObject()->GetComponent<engine::Text>()) text->SetText("x1");
}

void ReceiveAwardPanel::OnKeyEscapeClicked() {
    // Ignores repeated presses and those that arrive while the panel is not visible in the
    // hierarchy.
    if (isKeyEscapeClicked || !gameObject()->activeInHierarchy()) return;
    isKeyEscapeClicked = true;
    OnOkBtn();
}

void ReceiveAwardPanel::OnOkBtn() {
    // Shared by the button and the Back key, so using both starts a single closing.
    if (closing_) return;
    closing_ = true;
    if (engine::Transform* panel = Panel.get())
        engine::Tweens::Scale(panel, 0.0f, kAnimeSeconds).SetEase(engine::Ease::InBack);
    // Delayed by the tween's own duration, so the shrink can play out before the object goes.
    world().Destroy(gameObject(), kAnimeSeconds);
}

}  // namespace zandrove
