/*
 * Builds the subscription popup and routes its taps. Most buttons share OnClickBtn, which picks
 * the action by the name of the tapped object, so the names in Template and the strings compared
 * there have to match. Start fills in the benefit lines and hides the hub's title, and ReturnShop
 * brings the title back. The Back key takes the same path as the return button, because it passes
 * that button's object to OnClickBtn.
 */
#include "game/liveops/SubscribeVIP.h"

#include <string>

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Application.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizationService.h"
#include "engine/ui/Text.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/garage_shop/levels_currency/CoinSiteUI.h"
#include "game/garage_shop/shop/ShopUI.h"
#include "game/liveops/LiveOpsParts.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/screens/hub/UIManager.h"
#include "game/services/FEventSDK.h"
#include "game/services/IAPManager.h"
#include "game/settings_tools/LinkSettings.h"
#include "game/types/UIClickType.h"

namespace zandrove {

using engine::Vector2;
using liveops::Events;
using liveops::Show;

namespace {

// Button callbacks find their page by walking up from the tapped object, so a template can be
// instantiated again without a callback holding on to an earlier page.
SubscribeVIP* Vip(engine::GameObject* b) { return b ? b->GetComponentInParent<SubscribeVIP>() : nullptr; }

// The path doubles as the object's name, which OnClickBtn compares. A null term leaves the button
// without a label, as for ReturnShopBtn.
engine::Button* Dispatching(engine::GameObject* root, const char* path, Vector2 at, const char* term) {
    engine::Button* button = PageBuilder::ButtonAt(root, path, at, Vector2(300, 90), [](engine::GameObject* b) {
        if (SubscribeVIP* page = Vip(b)) page->OnClickBtn(b);
    });
    if (term) PageBuilder::Label(button->gameObject(), "Text", term, Vector2(0, 0), Vector2(300, 90), 28);
    return button;
}

}  // namespace

engine::Template SubscribeVIP::Template() {
    return engine::Template(kTemplateName, [](engine::GameObject* root) {
        auto* page = root->AddComponent<SubscribeVIP>();
        PageBuilder::Blocker(root, "", engine::Color(0.0f, 0.0f, 0.0f, 0.6f));
        engine::GameObject* panel = PageBuilder::ImageAt(root, "Panel", Vector2(0, 0), Vector2(640, 1000))->gameObject();
        PageBuilder::Label(panel, "Title", "subscribe", Vector2(0, 430), Vector2(560, 80), 40);
        PageBuilder::Element(panel, "MiddleUI/RewardUI/Description", Vector2(0, 150), Vector2(560, 300));
        // Start takes the first child of Description as the no-ads line and the second as the
        // diamonds line, so these two have to be created in this order.
        PageBuilder::Label(panel, "MiddleUI/RewardUI/Description/NoAds/Text", "vip_tip1", Vector2(0, 60), Vector2(560, 60), 28);
        // Has no term of its own: Start writes the text, since it contains an amount from the
        // config.
        PageBuilder::TextAt(panel, "MiddleUI/RewardUI/Description/Diamonds/Text", Vector2(0, -20), Vector2(560, 60), 28);
        page->SubscribeBtn = engine::Ref<engine::Button>(Dispatching(panel, "SubscribeBtn", Vector2(0, -150), "subscribe"));
        page->RestoreBtn = engine::Ref<engine::Button>(Dispatching(panel, "Restore", Vector2(0, -270), "restore"));
        // Sits in the same place as SubscribeBtn, which works because RefreshPageState shows only
        // one of the two. Its tap goes straight to the hub and not through OnClickBtn.
        engine::Button* already = PageBuilder::ButtonAt(panel, "AlreadyBtn", Vector2(0, -150), Vector2(300, 90),
                                                        [](engine::GameObject*) {
                                                            if (UIManager* hub = UIManager::Instance()) hub->OpenVIPWelfareUI();
                                                        });
        PageBuilder::Label(already->gameObject(), "Text", "vip_welfare", Vector2(0, 0), Vector2(300, 90), 28);
        page->AlreadyBtn = engine::Ref<engine::Button>(already);
        // Kept so that OnKeyEscapeClicked can pass it on as if it had been tapped.
        page->returnShopBtn = engine::Ref<engine::GameObject>(
            Dispatching(panel, "ReturnShopBtn", Vector2(-260, 440), nullptr)->gameObject());
        Dispatching(panel, "TextLeft", Vector2(-150, -420), "privacy_policy");
        Dispatching(panel, "TextRight", Vector2(150, -420), "user_agreement");
        PageBuilder::ButtonAt(panel, "CloseBtn", Vector2(260, 440), Vector2(80, 80), [](engine::GameObject* b) {
            if (SubscribeVIP* self = Vip(b)) self->OnClickClose();
        });
    });
}

void SubscribeVIP::SetSelfPopBoxType() { selfPopBoxType = EnumPopBoxType::vip; }

void SubscribeVIP::Awake() {
    UIPopBoxBase::Awake();
    // A page created while another is still registered does not replace it.
    if (!instance.get()) instance = this;
    RefreshPageState(true);
}

void SubscribeVIP::OnEnable() {
    UIPopBoxBase::OnEnable();
    if (EventManager* events = Events()) events->KeyEscapeClicked.AddListener(this, &SubscribeVIP::OnKeyEscapeClicked);
    // Cleared on each enable, so Back works again when the page is shown another time.
    isKeyEscapeClicked = false;
}

void SubscribeVIP::OnDisable() {
    UIPopBoxBase::OnDisable();
    // Mirrors OnEnable, so a hidden page does not react to Back.
    if (EventManager* events = Events()) events->KeyEscapeClicked.RemoveListener(this, &SubscribeVIP::OnKeyEscapeClicked);
}

void SubscribeVIP::Start() {
    RefreshPageState(true);
    // An existing coin page means the popup was opened over it; otherwise it counts as opened from
    // the shop. ReturnShop draws the same line.
    FEventSDK::LogEvent("vipPageShow", "viptype", CoinSiteUI::instance.get() ? "mainVip" : "shopVip");
    UIManager* hub = UIManager::Instance();
    if (hub) hub->HideTitle();
    engine::Transform* lines = transform()->Find("Panel/MiddleUI/RewardUI/Description");
    // Both lines are reached by index below, so with fewer than two children the texts are left as
    // built.
    if (!lines || lines->childCount() < 2) return;
    const GameData* data = GameData::Instance();
    // The no-ads line goes away only for a player whose isBuyNoAdDiscount is 1; without game data
    // it stays.
    lines->GetChild(0)->gameObject()->SetActive(!(data && data->isBuyNoAdDiscount == 1));
    const GameConfig* config = GameConfig::instance.get().get();
    // The translated term serves as the format string and receives the diamond amount, or 0
    // without a config.
    if (engine::Transform* text = lines->GetChild(1)->Find("Text"))
        if (auto* label = text->gameObject()->GetComponent<engine::Text>())
            label->SetText(engine::Format(world().Get<engine::LocalizationService>().terms().Translate("vip_tip2"),
                                          config ? config->订阅后钻石奖励 : 0));
}

// True offers subscribe and restore, false shows the already-subscribed button in their stead.
void SubscribeVIP::RefreshPageState(bool btnState) {
    Show(SubscribeBtn, btnState);
    Show(RestoreBtn, btnState);
    Show(AlreadyBtn, !btnState);
}

void SubscribeVIP::OnClickBtn(engine::GameObject* obj) {
    if (!obj) return;
    const std::string name(obj->name());
    UIManager* hub = UIManager::Instance();
    if (name == "SubscribeBtn") {
        // Set before the store is called, so an answer that comes back during the call already
        // finds it.
        if (hub) hub->isClickBuySubscribe = true;
        if (IAPManager* store = IAPManager::instance.get().get()) store->BuySubscription();
        FEventSDK::LogEvent("SubscribeVipBtn");
    } else if (name == "Restore") {
        Restore();
    } else if (name == "ReturnShopBtn") {
        ReturnShop();
    } else if (name == "TextRight") {
        engine::Application::OpenURL(LinkSettings::Get().userAgreementUrl);
    } else if (name == "TextLeft") {
        engine::Application::OpenURL(LinkSettings::Get().privacyPolicyUrl);
    }
}

void SubscribeVIP::Restore() {
    UIManager* hub = UIManager::Instance();
    IAPManager* store = IAPManager::instance.get().get();
    if (!hub) return;
    // Checked before the flag below is set, so a store that is not open leaves isClickBuySubscribe
    // as it was.
    if (!store || !store->isOpenPurchasing) {
        // The tips page's own text says the store is not ready.
        engine::Instantiate(hub->BoxTipsPanel, hub->transform());
        return;
    }
    hub->isClickBuySubscribe = true;
    if (store->isSubscribed()) {
        store->BuySubscription();  // the store answers that it is owned, which restores it
        return;
    }
    // Reached with an open store that reports no subscription: the player is told the restore
    // failed and the purchase buttons are shown.
    hub->OpenPurchaseResult(SubscribeCallBackPageType::RestoreFail);
    RefreshPageState(true);
}

void SubscribeVIP::ReturnShop() {
    // Lets a second tap, or Back after a tap, pass without destroying the page or opening the next
    // one again.
    if (returned_) return;
    returned_ = true;
    UIManager* hub = UIManager::Instance();
    CoinSiteUI* site = CoinSiteUI::instance.get().get();
    const IAPManager* store = IAPManager::instance.get().get();
    // At once, without the close animation; a scale-in under way frees its lock as it dies.
    DestroySelfDirect();
    // The page has been told to destroy itself, so the steps from here on use only the locals
    // taken above and the shared managers, not members of this page.
    if (hub) hub->ShowTitle();
    // Three ways on: with no coin page the shop gets its callback; with a coin page and no VIP
    // that page is shown again; with VIP two unlock events are logged and the hub goes to the
    // shop.
    if (!site) {
        if (ShopUI* shop = ShopUI::Instance()) shop->SubscibeCallback();
    } else if (!(store && store->isVip)) {
        site->gameObject()->SetActive(true);
    } else {
        const GameData* data = GameData::Instance();
        const int level = data ? data->CurrentLevel : 0;
        FEventSDK::LogEvent("unlockSystem", EventProperties{{"unlockType", "unlockShop"}, {"currentLevel", level}});
        FEventSDK::LogEvent("unlockSystem", EventProperties{{"unlockType", "unlockParking"}, {"currentLevel", level}});
        if (hub) hub->OnGoToShopUI(0);
    }
}

void SubscribeVIP::OnClickClose() {
    // Only announces the tap. The page is not destroyed here and returned_ stays as it is.
    if (EventManager* events = Events()) events->UIClicked.Invoke(UIClickType::closeVipPage);
}

void SubscribeVIP::OnKeyEscapeClicked() {
    if (isKeyEscapeClicked) return;
    // Set before the click is passed on, so repeated Back presses in one showing act once.
    isKeyEscapeClicked = true;
    OnClickBtn(returnShopBtn.get());
}

}  // namespace zandrove
