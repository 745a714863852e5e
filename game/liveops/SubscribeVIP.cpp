#include "game/liveops/SubscribeVIP.h"

#include "engine/core/GameObject.h"
#include "game/core/EventManager.h"
#include "game/garage_shop/levels_currency/CoinSiteUI.h"
#include "game/garage_shop/shop/ShopUI.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/screens/hub/UIManager.h"
#include "game/services/IAPManager.h"

namespace zandrove {

using engine::Vector2;

engine::Template SubscribeVIP::Template() {
    return engine::Template(kTemplateName, [](engine::GameObject* root) {
        root->AddComponent<SubscribeVIP>();
        PageBuilder::Blocker(root, "", engine::Color(0.0f, 0.0f, 0.0f, 0.6f));
        PageBuilder::ImageAt(root, "Panel", Vector2(0, 0), Vector2(640, 820));
        PageBuilder::Label(root, "Panel/Title", "subscribe", Vector2(0, 340), Vector2(560, 80), 40);
        auto bind = [root](const char* path, Vector2 at, void (SubscribeVIP::*op)()) {
            PageBuilder::ButtonAt(root, path, at, Vector2(300, 100), [op](engine::GameObject* b) {
                if (auto* self = b->GetComponentInParent<SubscribeVIP>()) (self->*op)();
            });
        };
        bind("Panel/BuyBtn", Vector2(0, -150), &SubscribeVIP::OnBuyBtn);
        bind("Panel/GoToShopBtn", Vector2(0, -280), &SubscribeVIP::OnGoToShopBtn);
        bind("Panel/ReturnBtn", Vector2(-250, 350), &SubscribeVIP::OnReturnBtn);
    });
}

void SubscribeVIP::CloseVip() {
    if (EventManager* events = EventManager::Instance.get().get()) events->UIClosePopBox.Invoke(EnumPopBoxType::vip);
}

void SubscribeVIP::SetSelfPopBoxType() { selfPopBoxType = EnumPopBoxType::vip; }

void SubscribeVIP::OnBuyBtn() {
    if (IAPManager* store = IAPManager::instance.get().get()) store->BuySubscription();
}

void SubscribeVIP::OnReturnBtn() {
    if (returned_) return;
    returned_ = true;
    const IAPManager* store = IAPManager::instance.get().get();
    if (CoinSiteUI* site = CoinSiteUI::instance.get().get(); site && !(store && store->isVip))
        site->gameObject()->SetActive(true);
    CloseVip();
    UIManager* hub = UIManager::Instance();
    if (ShopUI* shop = ShopUI::Instance()) {
        shop->SubscibeCallback();
        if (hub) hub->ShowTitle();
    }
}

void SubscribeVIP::OnGoToShopBtn() {
    if (returned_) return;
    returned_ = true;
    CloseVip();
    if (ShopUI* shop = ShopUI::Instance()) {
        shop->SubscibeCallback();
        return;
    }
    if (UIManager* hub = UIManager::Instance()) hub->OnGoToShopUI(0);
}

}  // namespace zandrove
