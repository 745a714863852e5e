/*
 * Listens for the escape event only while enabled, adding and removing the same handler in pairs
 * so that a disabled panel leaves none registered.
 */
#include "game/rewards/UIBoxRulesComponent.h"

#include "engine/core/GameObject.h"
#include "game/core/EventManager.h"
#include "game/garage_shop/shop/ShopUI.h"

namespace zandrove {

void UIBoxRulesComponent::OnEnable() {
    if (EventManager* events = EventManager::Instance.get().get())
        events->KeyEscapeClicked.AddListener(this, &UIBoxRulesComponent::OnKeyEscapeClicked);
}

void UIBoxRulesComponent::OnDisable() {
    if (EventManager* events = EventManager::Instance.get().get())
        events->KeyEscapeClicked.RemoveListener(this, &UIBoxRulesComponent::OnKeyEscapeClicked);
}

void UIBoxRulesComponent::OnKeyEscapeClicked() {
    // The panel can be hidden through an inactive parent, so its state in the hierarchy is checked
    // too.
    if (!gameObject()->activeInHierarchy()) return;
    if (ShopUI* shop = ShopUI::Instance()) shop->CloseQuestionBtn();
}

}  // namespace zandrove
