// Guides: a dim over the screen with one button lifted above it and a finger on it; pressing the
// button runs its command and then puts it back where it was. The shop and garage guides start
// when the main page's entrance ends; a forced guide chains onto the speed-upgrade button.

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "game/core/EventManager.h"
#include "game/core/GameData.h"
#include "game/core/Utility.h"
#include "game/race/GameSysManager.h"
#include "game/screens/hub/UIManager.h"
#include "game/screens/main_menu/MainUIButton.h"
#include "game/services/FEventSDK.h"
#include "game/services/MorvaneSDK.h"
#include "platform/prefs/PlayerPrefs.h"

namespace zandrove {

namespace {

// Gives null both for a null element and for one without a Button, so callers need a single test.
engine::Button* ButtonOf(engine::Transform* element) {
    return element ? element->gameObject()->GetComponent<engine::Button>() : nullptr;
}

}  // namespace

// Moves `element` onto a new guide panel and leaves in OnFunctionGuideCall the closure that undoes
// the move. A null element, an empty prefab or an open guide returns before anything has changed.
void UIManager::FunctionGuide(engine::Transform* element, bool isFailedForce) {
    if (!element) return;
    if (!FunctionGuidePrefab) {
        engine::Debug::LogWarning("UIManager: FunctionGuidePrefab is empty; no guide");
        return;
    }
    // One guide at a time: a second dim would orphan the first, which nothing would then remove.
    if (FunctionGuidePanel) {
        engine::Debug::LogWarning("UIManager: a guide is already open; the guide on " + std::string(element->gameObject()->name()) +
                                  " waits for another time");
        return;
    }
    // Parent and sibling index are saved before SetParent below changes both; the closure restores
    // the element from them.
    FunctionGuideParent = engine::Ref<engine::Transform>(element->parent());
    siblingIndex = element->GetSiblingIndex();
    FunctionGuideTran = engine::Ref<engine::Transform>(element);
    engine::GameObject* panel = engine::Instantiate(FunctionGuidePrefab, transform());
    FunctionGuidePanel = engine::Ref<engine::GameObject>(panel);
    element->SetParent(panel->transform(), true);
    element->SetSiblingIndex(1);
    // The element's position is read after it joined the panel, so it and the finger are measured
    // from the same parent. The hint text shows for a forced guide only.
    if (engine::Transform* finger = panel->transform()->Find("FingerSprite")) {
        const engine::Vector3 p = element->localPosition();
        finger->SetLocalPosition(engine::Vector3(p.x, p.y, 0.0f));
        if (engine::Transform* hint = finger->Find("Text")) hint->gameObject()->SetActive(isFailedForce);
    }
    if (engine::Button* button = ButtonOf(element)) button->onClick.AddListener(this, &UIManager::FunctionGuideDC);
    // The order matters. The element leaves the panel before the panel is destroyed, or it would
    // go with it. The listeners and FunctionGuidePanel are cleared before the chained
    // FunctionGuide call, which would otherwise be refused as a second guide, or lose the closure
    // it has just added.
    OnFunctionGuideCall.AddListener(this, [this] {
        engine::Transform* guided = FunctionGuideTran.get();
        if (guided && FunctionGuideParent) {
            guided->SetParent(FunctionGuideParent.get(), true);
            guided->SetSiblingIndex(siblingIndex);
        }
        OnFunctionGuideCall.RemoveAllListeners();
        if (engine::Button* button = ButtonOf(guided)) button->onClick.RemoveListener(this, &UIManager::FunctionGuideDC);
        if (engine::GameObject* open = FunctionGuidePanel.get()) world().Destroy(open);
        FunctionGuidePanel = {};
        if (_isFailedForce) {
            FunctionGuide(UpgradeSpeedBtn.get(), true);
            return;
        }
        const GameData* data = GameData::Instance();
        if (data && data->CurrentSpeedLevel == 2 && guided && UpgradeSpeedBtn &&
            guided->gameObject()->name() == UpgradeSpeedBtn->gameObject()->name()) {
            if (MorvaneSDK* sdk = MorvaneSDK::Instance.get().get()) sdk->initDcData("user_guid", "5", "1");
            FEventSDK::LogEvent("firstFreeUpgrade");
        }
    });
    // Set last, so a refused guide leaves the flag as it was. The closure reads it when the button
    // is pressed, and AutoPushes reads it to hold back the quest popup.
    _isFailedForce = isFailedForce;
}

void UIManager::FunctionGuideDC() { OnFunctionGuideCall.Invoke(); }

// Armed by RefreshMainUI. It removes itself from the event even when ShopBtn is empty, so one
// arming gives at most one guide.
void UIManager::ShopGuide(EnumViewType) {
    FEventSDK::LogGuidanceEvent("TrySkin");
    if (MainUIButton* shop = ShopBtn.get()) FunctionGuide(shop->transform(), false);
    if (EventManager* events = EventManager::Instance.get().get())
        events->UIStartAnimationPlayCompleted.RemoveListener(this, &UIManager::ShopGuide);
}

void UIManager::CarportGuide(EnumViewType) {
    if (engine::Button* carport = CarportBtn.get()) FunctionGuide(carport->transform(), false);
    if (EventManager* events = EventManager::Instance.get().get())
        events->UIStartAnimationPlayCompleted.RemoveListener(this, &UIManager::CarportGuide);
}

// Tells whether RefreshMainUI would arm one of the two guides; the conditions there must stay in
// step with these. StartMainMenu and AutoPushes use it to keep popups from covering a guide.
bool UIManager::IsCarportShopGuide() const {
    const GameData* data = GameData::Instance();
    if (!data) return false;
    if (data->IsFirstResult == 1 && Utility::GetNowTime() < data->BuySkinEDate) return true;
    if (platform::PlayerPrefs::HasKey("IsCarportGuide")) return false;
    const GameSysManager* systems = GameSysManager::instance.get().get();
    return systems && systems->CheckOpenGameSys("CarportUnlockLevel", GameStage::start);
}

// The shift is relative to the current position, so each call lowers the element again: with
// DangerousH 40, a y of 100 becomes 60, then 20.
void UIManager::FixedToScreen(engine::Transform* element) {
    if (!element) return;
    engine::Vector3 p = element->localPosition();
    p.y -= DangerousH;
    element->SetLocalPosition(p);
}

}  // namespace zandrove
