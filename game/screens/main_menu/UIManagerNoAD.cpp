// The main menu's remove-ads button and the shop button's red point for a VIP's daily diamonds.

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/core/EventManager.h"
#include "game/screens/hub/UIManager.h"
#include "game/services/FEventSDK.h"
#include "game/services/IAPManager.h"

namespace zandrove {

void UIManager::ShowShopTipsEffect() {
    if (EventManager* events = EventManager::Instance.get().get()) events->ShowShopTipsEffect.Invoke();
}

void UIManager::NoADBtnEffect() {
    engine::GameObject* button = MainNoADBtn.get();
    if (!button || !button->activeInHierarchy()) return;
    engine::Transform* t = button->transform();
    t->SetLocalScale(engine::Vector3(0.9f, 0.9f, 0.0f));
    engine::Tweens::Scale(t, engine::Vector3(1.0f, 1.0f, 0.0f), 0.2f).SetLoops(2);
}

void UIManager::ClickNoADBtn() {
    FEventSDK::LogClickEvent("adFreeButtonClick");
    if (IAPManager* store = IAPManager::instance.get().get()) store->BuyNonConsumable();
}

}  // namespace zandrove
