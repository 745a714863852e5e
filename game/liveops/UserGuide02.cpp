/*
 * Builds a hint panel with a translated line and a hand, and swings the hand each frame, recording
 * where it ends up.
 */
#include "game/liveops/UserGuide02.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/screens/hub/PageBuilder.h"

namespace zandrove {

void UserGuide02::Build(engine::GameObject* root) {
    PageBuilder::Element(root, "", engine::Vector2(0, -150), engine::Vector2(420, 140));
    // The panel, label and hand all ignore raycasts, so the hint does not take touches meant for
    // what lies beneath it.
    PageBuilder::ImageAt(root, "bg", engine::Vector2(0, 0), engine::Vector2(420, 140))->SetRaycastTarget(false);
    PageBuilder::Label(root, "Text", "user_guide02", engine::Vector2(0, 0), engine::Vector2(400, 120), 44)
        ->SetRaycastTarget(false);
    engine::Image* hand = PageBuilder::ImageAt(root, "hand", engine::Vector2(0, -120), engine::Vector2(120, 160));
    hand->SetRaycastTarget(false);
    root->AddComponent<UserGuide02>()->hand = hand->gameObject();
}

// This hint has no indicator, so the swing gets null for it.
void UserGuide02::Start() { swing.Rest(hand.get(), nullptr); }

void UserGuide02::Update() {
    swing.Step(hand.get(), nullptr);
    if (hand) pos = hand->transform()->localPosition();
}

}  // namespace zandrove
