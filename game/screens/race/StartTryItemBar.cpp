/*
 * Builds the offer bar and ties its showing to the hub. Enabling it locks the decline button, lets
 * the hub pick the offer and books the hub's delayed unlock; disabling it cancels that booking, so
 * a bar closed early leaves no call pending. Each button ends in the hub's CloseStartTryItem, and
 * the decline alone passes true.
 */
#include "game/screens/race/StartTryItemBar.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/screens/hub/UIManager.h"

namespace zandrove {

namespace {

constexpr float kNoThanksDelay = 2.0f;

void Close(bool declined) {
    if (UIManager* hub = UIManager::Instance()) hub->CloseStartTryItem(declined);
}

}  // namespace

void StartTryItemBar::OnEnable() {
    UIManager* hub = UIManager::Instance();
    if (!hub) return;
    if (engine::Transform* no = transform()->Find("NOTHANKSBtn"))
        if (auto* button = no->gameObject()->GetComponent<engine::Button>()) button->SetInteractable(false);
    hub->tryMenuUIShow(transform(), "TryBtn");
    hub->Invoke("StartTryNOTHANKSBtn", kNoThanksDelay);
}

void StartTryItemBar::OnDisable() {
    if (UIManager* hub = UIManager::Instance()) hub->CancelInvoke("StartTryNOTHANKSBtn");
}

engine::GameObject* StartTryItemBar::Build(engine::GameObject* hub) {
    using engine::Vector2;
    engine::GameObject* bar = PageBuilder::Element(hub, "StartTryItem", Vector2(0, -300), Vector2(700, 260))->gameObject();
    // Hidden before the component is attached, so that building the bar does not count as a
    // showing.
    bar->SetActive(false);
    bar->AddComponent<StartTryItemBar>();
    PageBuilder::ImageAt(bar, "bg", Vector2(0, 0), Vector2(700, 260));
    PageBuilder::Label(bar, "Text", "item_menuTip1", Vector2(0, 80), Vector2(660, 60), 30)->SetRaycastTarget(false);
    PageBuilder::ButtonAt(bar, "TryBtn", Vector2(140, -40), Vector2(240, 90), [](engine::GameObject*) { Close(false); });
    // Same place, size and result as "TryBtn"; the two cover each other if both are active.
    PageBuilder::ButtonAt(bar, "Free", Vector2(140, -40), Vector2(240, 90), [](engine::GameObject*) { Close(false); });
    PageBuilder::ButtonAt(bar, "NOTHANKSBtn", Vector2(-140, -40), Vector2(240, 90), [](engine::GameObject*) { Close(true); });
    return bar;
}

}  // namespace zandrove
