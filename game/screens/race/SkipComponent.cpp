/*
 * Counts frames while shown and then asks the hub to return to the normal camera; the escape key
 * does so at once. Enabling restarts the count and listens for the key, and disabling stops
 * listening.
 */
#include "game/screens/race/SkipComponent.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/core/EventManager.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/screens/hub/UIManager.h"

namespace zandrove {

void SkipComponent::OnEnable() {
    curFrames = 0;
    isKeyEscapeClicked = false;
    if (EventManager* events = EventManager::Instance.get().get())
        events->KeyEscapeClicked.AddListener(this, &SkipComponent::OnKeyEscapeClicked);
}

void SkipComponent::OnDisable() {
    if (EventManager* events = EventManager::Instance.get().get())
        events->KeyEscapeClicked.RemoveListener(this, &SkipComponent::OnKeyEscapeClicked);
}

void SkipComponent::Update() {
    // The count stops at keepFrames, so the timed entry happens once per showing.
    if (isPaused || curFrames >= keepFrames) return;
    ++curFrames;
    if (curFrames < keepFrames) {
        // With keepFrames at 100, the 25th frame leaves 0.75 of the ring.
        if (circle) circle->SetFillAmount(1.0f - static_cast<float>(curFrames) / static_cast<float>(keepFrames));
        return;
    }
    EnterGame();
}

void SkipComponent::OnKeyEscapeClicked() {
    // Further presses are ignored until the next enable.
    if (isKeyEscapeClicked) return;
    isKeyEscapeClicked = true;
    EnterGame();
}

void SkipComponent::EnterGame() {
    if (UIManager* hub = UIManager::Instance()) hub->ReturnToNormalCamera();
}

SkipComponent* SkipComponent::Build(engine::GameObject* hud) {
    engine::GameObject* root =
        PageBuilder::Element(hud, "Skip", engine::Vector2(280, -330), engine::Vector2(120, 120))->gameObject();
    // Hidden before the component is added, so it neither counts nor listens until shown.
    root->SetActive(false);
    auto* skip = root->AddComponent<SkipComponent>();
    engine::Image* ring = PageBuilder::ImageAt(root, "circle", engine::Vector2(0, 0), engine::Vector2(120, 120));
    ring->SetType(engine::Image::Type::Filled);
    ring->SetFillMethod(engine::Image::FillMethod::Radial360);
    ring->SetRaycastTarget(false);
    skip->circle = engine::Ref<engine::Image>(ring);
    return skip;
}

}  // namespace zandrove
