/*
 * Shows the player's stamina and offers ways to get more. StaminaUI is the hub counter: it polls
 * the shared StaminaSystem once a second and restarts that poll whenever the amount changes or the
 * app resumes. Tapping it opens UIGetStaminaPage, which adds stamina for an ad or for diamonds.
 * Leaving that page without trying either may lead to StaminaPushUI, which asks the player to turn
 * notifications on. The popups close by raising a UIClicked event rather than by destroying
 * themselves, except on the way to the VIP page.
 */
#include "game/liveops/StaminaPages.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/liveops/LiveOpsParts.h"
#include "game/liveops/StaminaSystem.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/screens/hub/UIManager.h"
#include "game/services/FEventSDK.h"
#include "game/services/SDKTool.h"

namespace zandrove {

using engine::Vector2;
using liveops::Events;
using liveops::Show;

namespace {

// Null when no stamina system exists; each caller tests for that and then leaves its display or
// action alone.
StaminaSystem* Pool() { return StaminaSystem::Instance.get().get(); }

// Finds the popup of the given type above a clicked object, so button handlers need not capture a
// page pointer.
template <class Page>
Page* PageOf(engine::GameObject* child) {
    return child ? child->GetComponentInParent<Page>() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- the counter widget

StaminaUI* StaminaUI::Build(engine::GameObject* menu, const char* path) {
    // The whole counter is one button, and the widget sits on the button's own object. Its handler
    // asks for the hub at click time and does nothing without one.
    engine::Button* button = PageBuilder::ButtonAt(menu, path, Vector2(-150, 600), Vector2(200, 60), [](engine::GameObject*) {
        if (UIManager* hub = UIManager::Instance()) hub->ShowGetStaminaPage();
    });
    engine::GameObject* root = button->gameObject();
    PageBuilder::ImageAt(root, "Icon", Vector2(-80, 0), Vector2(50, 50));
    auto* widget = root->AddComponent<StaminaUI>();
    engine::Image* fill = PageBuilder::ImageAt(root, "Process", Vector2(20, 0), Vector2(140, 30));
    // The bar lies over the button, so it is told not to take touches itself.
    fill->SetRaycastTarget(false);
    // The transform is kept rather than the image because the bar is filled by changing its x
    // scale.
    widget->Process = engine::Ref<engine::Transform>(fill->transform());
    widget->StaminaInfo = engine::Ref<engine::Text>(PageBuilder::TextAt(root, "StaminaInfo", Vector2(20, 0), Vector2(140, 40), 24));
    widget->RecoverRefreshTime =
        engine::Ref<engine::Text>(PageBuilder::TextAt(root, "RecoverRefreshTime", Vector2(20, -40), Vector2(140, 30), 20));
    return widget;
}

// Minutes are not wrapped into hours: 65 gives "1:05" and 3700 gives "61:40". Only seconds from 0
// to 9 get the leading zero.
std::string StaminaUI::CountdownText(int seconds) {
    const int s = seconds % 60;
    return std::to_string(seconds / 60) + ":" + (s >= 0 && s < 10 ? "0" : "") + std::to_string(s);
}

void StaminaUI::Awake() {
    if (EventManager* events = Events()) events->StaminaChanged.AddListener(this, &StaminaUI::OnStaminaChanged);
}

void StaminaUI::OnDestroy() {
    // Undoes the listener added in Awake, so a change of stamina after the widget is gone does not
    // call it.
    if (EventManager* events = Events()) events->StaminaChanged.RemoveListener(this, &StaminaUI::OnStaminaChanged);
}

void StaminaUI::Start() {
    // The method is found by this string, so a rename of UpdateDisplayInfo must be made in every
    // InvokeRepeating and CancelInvoke here. The first run has no delay; the one-second repeat
    // keeps the countdown moving.
    InvokeRepeating("UpdateDisplayInfo", 0.0f, 1.0f);
    const StaminaSystem* pool = Pool();
    if (engine::Transform* bar = Process.get(); bar && pool) {
        const engine::Vector3 s = bar->localScale();
        // Sets the bar directly so that it starts near its true length; the repeated update then
        // eases it from there. The divisor is at least 1, so a cap of 0 cannot divide by zero.
        bar->SetLocalScale(engine::Vector3(static_cast<float>(pool->CurStaminaAmount) / std::max(1, StaminaSystem::Cap()), s.y, s.z));
    }
}

// Cancelling before starting again keeps a single repeat alive. The zero delay shows the new
// amount at once instead of up to a second later.
void StaminaUI::OnStaminaChanged() {
    CancelInvoke("UpdateDisplayInfo");
    InvokeRepeating("UpdateDisplayInfo", 0.0f, 1.0f);
}

// The poll stops while the app is paused. On return it starts with an immediate update, so the
// text does not show the old countdown for another second.
void StaminaUI::OnApplicationPause(bool paused) {
    CancelInvoke("UpdateDisplayInfo");
    if (!paused) InvokeRepeating("UpdateDisplayInfo", 0.0f, 1.0f);
}

void StaminaUI::UpdateDisplayInfo() {
    const StaminaSystem* pool = Pool();
    // Without a pool the last shown values stay on screen.
    if (!pool) return;
    const int cap = StaminaSystem::Cap();
    if (engine::Text* info = StaminaInfo.get()) {
        info->SetText(std::to_string(pool->CurStaminaAmount) + "/" + std::to_string(cap));
        // White while below the cap, yellow once the amount reaches or passes it.
        info->SetColor(pool->CurStaminaAmount < cap ? engine::Color(1, 1, 1, 1) : engine::Color(1, 0.933f, 0, 1));
    }
    if (engine::Transform* bar = Process.get()) {
        // Stamina may exceed the cap, so the bar stops at full: 25 of 20 would be 1.25 and is
        // drawn as 1, while the text still reads "25/20".
        const float fill = std::min(static_cast<float>(pool->CurStaminaAmount) / std::max(1, cap), 1.0f);
        engine::Tweens::ScaleX(bar, fill, 0.5f).SetTarget(this);
    }
    if (engine::Text* countdown = RecoverRefreshTime.get()) {
        // The countdown is hidden outright when nothing is recovering, so its old text can't be
        // seen.
        countdown->gameObject()->SetActive(pool->InRecover);
        if (pool->InRecover) countdown->SetText(CountdownText(pool->GetRecoverNeedTimeSeconds()));
    }
}

// ---------------------------------------------------------------- the get-stamina popup

engine::Template UIGetStaminaPage::Template() {
    return engine::Template(kTemplateName, [](engine::GameObject* root) {
        auto* page = root->AddComponent<UIGetStaminaPage>();
        PageBuilder::Blocker(root, "", engine::Color(0, 0, 0, 0.6f));
        engine::GameObject* panel = PageBuilder::ImageAt(root, "Panel", Vector2(0, 0), Vector2(620, 700))->gameObject();
        PageBuilder::Label(panel, "Title", "stamina_title", Vector2(0, 290), Vector2(560, 60), 36);
        // Turns a page method into a click handler. The page is looked up from the clicked button
        // each time, so the close, ad and diamond buttons share this one piece of code.
        auto click = [](void (UIGetStaminaPage::*action)()) {
            return [action](engine::GameObject* b) {
                if (auto* self = PageOf<UIGetStaminaPage>(b)) (self->*action)();
            };
        };
        page->closeBtn = engine::Ref<engine::Button>(
            PageBuilder::ButtonAt(panel, "CloseBtn", Vector2(270, 300), Vector2(70, 70), click(&UIGetStaminaPage::OnClickClose)));
        // An empty holder with the number in a child named "Text"; Start finds the child by that
        // name.
        engine::GameObject* amount = PageBuilder::Element(panel, "StaminaAmountText", Vector2(0, 140), Vector2(300, 80))->gameObject();
        PageBuilder::TextAt(amount, "Text", Vector2(0, 0), Vector2(300, 80), 48);
        page->StaminaAmountText = engine::Ref<engine::GameObject>(amount);
        page->lookAD = engine::Ref<engine::Button>(
            PageBuilder::ButtonAt(panel, "LookAD", Vector2(-150, -120), Vector2(240, 90), click(&UIGetStaminaPage::OnLookAD)));
        PageBuilder::Label(panel, "LookAD/Text", "stamina_ad", Vector2(0, 0), Vector2(240, 90), 26);
        page->useDiamond = engine::Ref<engine::Button>(
            PageBuilder::ButtonAt(panel, "UseDiamond", Vector2(150, -120), Vector2(240, 90), click(&UIGetStaminaPage::OnUseDiamond)));
        page->diamondAmonut1 = engine::Ref<engine::Text>(PageBuilder::TextAt(panel, "UseDiamond/Amount", Vector2(20, 0), Vector2(160, 90), 30));
        // A grey image on the same spot as the diamond button, with no click handler.
        // UpdateButtons shows at most one of the two.
        engine::Image* refused = PageBuilder::ImageAt(panel, "CannotUseDiamond", Vector2(150, -120), Vector2(240, 90),
                                                      engine::Color(0.5f, 0.5f, 0.5f, 1));
        page->cannotUseDiamond = engine::Ref<engine::GameObject>(refused->gameObject());
        page->diamondAmonut2 =
            engine::Ref<engine::Text>(PageBuilder::TextAt(panel, "CannotUseDiamond/Amount", Vector2(20, 0), Vector2(160, 90), 30));
        // The object's name is part of the contract: OnClickBtn compares it before acting.
        PageBuilder::ButtonAt(panel, "StaminaVipBtn", Vector2(0, -260), Vector2(300, 70), [](engine::GameObject* b) {
            if (auto* self = PageOf<UIGetStaminaPage>(b)) self->OnClickBtn(b);
        });
        PageBuilder::Label(panel, "StaminaVipBtn/Text", "stamina_vip", Vector2(0, 0), Vector2(300, 70), 24);
    });
}

void UIGetStaminaPage::SetSelfPopBoxType() { selfPopBoxType = EnumPopBoxType::getStamina; }

void UIGetStaminaPage::Awake() { UIPopBoxBase::Awake(); }

// Both click flags start false because OnDisable reads them to tell whether the player tried to
// get stamina.
void UIGetStaminaPage::Start() {
    isClickLookADBtn = false;
    isClickUseDiamond = false;
    const GameConfig* config = GameConfig::instance.get().get();
    if (engine::GameObject* amount = StaminaAmountText.get())
        if (engine::Transform* t = amount->transform()->Find("Text"))
            if (auto* text = t->gameObject()->GetComponent<engine::Text>())
                text->SetText("+" + std::to_string(config ? config->砖石换体力获得体力 : 10));
    UpdateButtons();
    const GameData* data = GameData::Instance();
    Show(lookAD, data && data->IsShowADBtn);
    FEventSDK::LogADExposeEvent("getStamina");
}

// Three outcomes: no exchanges left today, or no pool, hides both diamond buttons; enough diamonds
// shows the live one; too few shows the grey one. Holding exactly the cost is enough.
void UIGetStaminaPage::UpdateButtons() {
    const GameConfig* config = GameConfig::instance.get().get();
    const int cost = config ? config->钻石换体力消耗钻石 : 1;
    // Both labels get the price, since either button may be the one on show.
    for (const auto* text : {&diamondAmonut1, &diamondAmonut2})
        if (engine::Text* t = text->get()) t->SetText(std::to_string(cost));
    const StaminaSystem* pool = Pool();
    const GameData* data = GameData::Instance();
    if (!pool || pool->CurDayStaminaExchangeTimes <= 0) {
        Show(useDiamond, false);
        Show(cannotUseDiamond, false);
    } else {
        const bool affordable = data && data->Diamond >= cost;
        Show(useDiamond, affordable);
        Show(cannotUseDiamond, !affordable);
    }
}

void UIGetStaminaPage::OnLookAD() {
    FEventSDK::LogADEvent("getStamina");
    // Set at the tap and not when the ad ends, so even an abandoned ad counts as an attempt and
    // OnDisable will not bring up the notification page.
    isClickLookADBtn = true;
    // The page may be closed while the ad plays. The Ref lets the callback find that out, and an
    // ad that isn't earned leaves an open page as it is.
    engine::Ref<UIGetStaminaPage> self(this);
    SDKTool::rewardVideo("getStamina", [self](bool earned) {
        if (!earned) return;
        // The points are the player's whether or not the page is still there.
        if (StaminaSystem* pool = Pool()) pool->GetStaminaBecauseADLooked();
        FEventSDK::LogADCompletedEvent("getStamina");
        if (UIGetStaminaPage* page = self.get())
            page->OnClickClose();
        else
            engine::Debug::Log("UIGetStaminaPage: closed during the ad; the stamina is added");
    });
}

// The page closes whether or not the exchange went through. The flag must be set before the close,
// because OnDisable reads it when the page goes away.
void UIGetStaminaPage::OnUseDiamond() {
    if (StaminaSystem* pool = Pool()) pool->UseDiamondExchangeStamina();
    isClickUseDiamond = true;
    OnClickClose();
}

// Only announces the wish to close; whatever listens to UIClicked removes the page.
void UIGetStaminaPage::OnClickClose() {
    if (EventManager* events = Events()) events->UIClicked.Invoke(UIClickType::closeGetStamina);
}

void UIGetStaminaPage::OnClickBtn(engine::GameObject* obj) {
    if (!obj || obj->name() != "StaminaVipBtn") return;
    // Here the page removes itself at once instead of raising the close event. The code after it
    // uses neither `obj` nor any member of the page.
    DestroySelfDirect();
    if (UIManager* hub = UIManager::Instance()) hub->OpenVipPage();
    FEventSDK::LogClickEvent("StaminaVipBtn");
}

// Offers the notification page when the popup goes away with neither the ad nor the diamond button
// tried. The base class does its own work first, whatever is decided here.
void UIGetStaminaPage::OnDisable() {
    UIPopBoxBase::OnDisable();
    SDKTool* tool = SDKTool::Instance.get().get();
    if (isClickLookADBtn.get() || isClickUseDiamond.get() || !tool || !tool->notification) return;
    if (UIManager* hub = UIManager::Instance()) hub->OpenNotifyPage();
    // Clearing the flag means a later closing won't ask again while it stays false.
    tool->notification = false;
}

// ---------------------------------------------------------------- the notification popup

engine::Template StaminaPushUI::Template() {
    // A message with two ways out: the cross only closes, the open button goes through
    // OnClickOpen. Both handlers find the page from the clicked button.
    return engine::Template(kTemplateName, [](engine::GameObject* root) {
        auto* page = root->AddComponent<StaminaPushUI>();
        PageBuilder::Blocker(root, "", engine::Color(0, 0, 0, 0.6f));
        engine::GameObject* panel = PageBuilder::ImageAt(root, "Panel", Vector2(0, 0), Vector2(600, 500))->gameObject();
        PageBuilder::Label(panel, "Text", "stamina_push", Vector2(0, 80), Vector2(540, 160), 28);
        page->closeBtn = engine::Ref<engine::Button>(PageBuilder::ButtonAt(panel, "CloseBtn", Vector2(260, 210), Vector2(70, 70),
                                                                          [](engine::GameObject* b) {
                                                                              if (auto* self = PageOf<StaminaPushUI>(b))
                                                                                  self->OnClickClose();
                                                                          }));
        page->openBtn = engine::Ref<engine::Button>(PageBuilder::ButtonAt(panel, "OpenBtn", Vector2(0, -150), Vector2(260, 90),
                                                                         [](engine::GameObject* b) {
                                                                             if (auto* self = PageOf<StaminaPushUI>(b))
                                                                                 self->OnClickOpen();
                                                                         }));
        PageBuilder::Label(panel, "OpenBtn/Text", "stamina_push_open", Vector2(0, 0), Vector2(260, 90), 26);
    });
}

void StaminaPushUI::SetSelfPopBoxType() { selfPopBoxType = EnumPopBoxType::notify; }

void StaminaPushUI::Awake() { UIPopBoxBase::Awake(); }

void StaminaPushUI::OnClickClose() {
    if (EventManager* events = Events()) events->UIClicked.Invoke(UIClickType::closeNotifyPage);
}

// The popup closes straight after the request and does not wait to learn what the player chose.
void StaminaPushUI::OnClickOpen() {
    SDKTool::openNotification();
    OnClickClose();
}

}  // namespace zandrove
