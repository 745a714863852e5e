/*
 * Shows a message panel that closes by its button or the Escape key. The template builds the page
 * and stores its references, Start has the hub pop the panel in, and both ways of closing end in
 * OnClose. The Escape listener lives as long as the page is enabled.
 */
#include "game/screens/hub/MessagePanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/screens/hub/UIManager.h"

namespace zandrove {

using engine::Vector2;

engine::Template MessagePanel::Template() {
    return engine::Template(kTemplateName, [](engine::GameObject* root) {
        auto* page = root->AddComponent<MessagePanel>();
        PageBuilder::Blocker(root, "", engine::Color(0.0f, 0.0f, 0.0f, 0.5f));
        page->Panel = engine::Ref<engine::Transform>(
            PageBuilder::ImageAt(root, "Panel", Vector2(0, 0), Vector2(600, 360))->transform());
        page->Text = engine::Ref<engine::Text>(
            PageBuilder::TextAt(root, "Panel/Text", Vector2(0, 40), Vector2(540, 200), 30));
        engine::Ref<MessagePanel> self(page);
        PageBuilder::ButtonAt(root, "Panel/CloseBtn", Vector2(0, -120), Vector2(240, 90),
                              [self](engine::GameObject*) {
                                  if (MessagePanel* p = self.get()) p->OnClose();
                              });
        PageBuilder::Label(root, "Panel/CloseBtn/Text", "Message_OK", Vector2(0, 0), Vector2(240, 90), 30);
    });
}

void MessagePanel::OnEnable() {
    // Reset so that a panel enabled again accepts Escape once more.
    isKeyEscapeClicked = false;
    if (EventManager* events = EventManager::Instance.get().get())
        events->KeyEscapeClicked.AddListener(this, &MessagePanel::OnKeyEscape);
}

void MessagePanel::OnDisable() {
    if (EventManager* events = EventManager::Instance.get().get())
        events->KeyEscapeClicked.RemoveListener(this, &MessagePanel::OnKeyEscape);
}

void MessagePanel::Start() {
    if (UIManager* hub = UIManager::Instance()) hub->UIPopup(Panel.get());
}

void MessagePanel::SetMessage(const std::string& text) {
    // Uses the reference stored by the template, so no lookup by name is needed.
    if (engine::Text* label = Text.get()) label->SetText(text);
}

void MessagePanel::OnKeyEscape() {
    // The page survives for kCloseSeconds after closing starts, so without this flag a second
    // Escape would start the close again.
    if (isKeyEscapeClicked) return;
    isKeyEscapeClicked = true;
    OnClose();
}

void MessagePanel::OnClose() {
    if (engine::Transform* panel = Panel.get())
        engine::Tweens::Scale(panel, 0.0f, kCloseSeconds).SetEase(engine::Ease::InBack);
    // Destruction is delayed by the tween's own duration, so the shrink can play out; change both
    // together.
    world().Destroy(gameObject(), kCloseSeconds);
}

}  // namespace zandrove
