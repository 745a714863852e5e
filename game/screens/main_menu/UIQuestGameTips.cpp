/*
 * The template builds the dialog's objects in code and wires both buttons to the component it adds
 * to the root. The Back key arrives as an event, listened to only while the dialog is enabled, and
 * takes the same path as the return button.
 */
#include "game/screens/main_menu/UIQuestGameTips.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Application.h"
#include "game/core/EventManager.h"
#include "game/screens/hub/PageBuilder.h"

namespace zandrove {

using engine::Vector2;

engine::Template UIQuestGameTips::Template() {
    return engine::Template(kTemplateName, [](engine::GameObject* root) {
        auto* dialog = root->AddComponent<UIQuestGameTips>();
        PageBuilder::Blocker(root, "", engine::Color(0.0f, 0.0f, 0.0f, 0.6f));
        PageBuilder::ImageAt(root, "Panel", Vector2(0, 0), Vector2(600, 380));
        PageBuilder::Label(root, "Panel/Text", "Exit_Tips", Vector2(0, 60), Vector2(540, 160), 32);
        // The click handlers share this `Ref` instead of the raw pointer, so a click that comes
        // after the dialog is gone does nothing.
        engine::Ref<UIQuestGameTips> self(dialog);
        PageBuilder::ButtonAt(root, "Panel/ReturnBtn", Vector2(-140, -110), Vector2(220, 90),
                              [self](engine::GameObject*) {
                                  if (UIQuestGameTips* d = self.get()) d->OnReturn();
                              });
        PageBuilder::Label(root, "Panel/ReturnBtn/Text", "Exit_Return", Vector2(0, 0), Vector2(220, 90), 30);
        // The buttons sit 280 apart and are 220 wide, which leaves a gap of 60 between them.
        PageBuilder::ButtonAt(root, "Panel/QuitBtn", Vector2(140, -110), Vector2(220, 90),
                              [self](engine::GameObject*) {
                                  if (UIQuestGameTips* d = self.get()) d->OnQuit();
                              });
        PageBuilder::Label(root, "Panel/QuitBtn/Text", "Exit_Quit", Vector2(0, 0), Vector2(220, 90), 30);
    });
}

void UIQuestGameTips::OnEnable() {
    // Cleared on each enabling, or a dialog enabled again would ignore the Back key.
    isKeyEscapeClicked = false;
    if (EventManager* events = EventManager::Instance.get().get())
        events->KeyEscapeClicked.AddListener(this, &UIQuestGameTips::OnKeyEscapeClicked);
}

void UIQuestGameTips::OnDisable() {
    if (EventManager* events = EventManager::Instance.get().get())
        events->KeyEscapeClicked.RemoveListener(this, &UIQuestGameTips::OnKeyEscapeClicked);
}

void UIQuestGameTips::OnKeyEscapeClicked() {
    if (isKeyEscapeClicked) return;
    // Set before closing, so a second key event cannot ask for the same object to be destroyed
    // twice.
    isKeyEscapeClicked = true;
    OnReturn();
}

// Destroys the object rather than hiding it, so the next showing needs a new instance.
void UIQuestGameTips::OnReturn() { world().Destroy(gameObject()); }

void UIQuestGameTips::OnQuit() { engine::Application::Quit(); }

}  // namespace zandrove
