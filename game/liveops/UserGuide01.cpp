/*
 * Waits a fixed number of frames, then wires the next button and fades in its prompt. A tap hides
 * the overlay, asks the hub for the revive offer and destroys the overlay a little later.
 */
#include "game/liveops/UserGuide01.h"

#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/screens/hub/UIManager.h"

namespace zandrove {

engine::Template UserGuide01::Template() {
    return engine::Template(kTemplateName, [](engine::GameObject* root) {
        PageBuilder::Stretch(root, "");
        PageBuilder::Blocker(root, "bg", engine::Color(0.0f, 0.0f, 0.0f, 0.5f));
        auto* guide = root->AddComponent<UserGuide01>();
        engine::Text* prompt = PageBuilder::Label(
            root, "nextObj/Text", "Next", engine::Vector2(0.0f, -400.0f), engine::Vector2(400.0f, 80.0f));
        guide->nextObj = prompt->transform()->parent()->gameObject();
        guide->nextObj->SetActive(false);
        engine::Image* button = PageBuilder::ImageAt(root, "nextBtn", engine::Vector2(0.0f, -400.0f),
                                                     engine::Vector2(400.0f, 120.0f));
        guide->nextBtn = button->gameObject()->AddComponent<engine::Button>();
    });
}

void UserGuide01::Start() {
    stg3_cnt = kPromptFrames;
    isUpdate = true;
}

void UserGuide01::Update() {
    if (!isUpdate) return;
    // Counts frames, not seconds, so the wait depends on the frame rate. From 240, the first 240
    // updates return here and the next one finds 0 and goes on.
    if (stg3_cnt-- > 0) return;
    isUpdate = false;
    // Wired only now, so taps during the wait do nothing.
    if (nextBtn) nextBtn->onClick.AddListener(this, &UserGuide01::OnNext);
    if (!nextObj) return;
    nextObj->SetActive(true);
    if (auto* text = nextObj->GetComponentInChildren<engine::Text>(true)) {
        // Made transparent first, so the fade to 1 starts from nothing.
        text->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
        engine::Tweens::Fade(text, 1.0f, fadeTime);
    }
}

void UserGuide01::OnNext() {
    gameObject()->SetActive(false);
    // A second tap does nothing.
    if (nextBtn) nextBtn->onClick.RemoveAllListeners();
    if (UIManager* hub = UIManager::m_Instance.get().get()) hub->ShowReviveUI();
    // The object is already hidden, so the two-second delay is not seen.
    world().Destroy(gameObject(), 2.0f);
}

}  // namespace zandrove
