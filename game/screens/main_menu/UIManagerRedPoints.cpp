// The main menu's red points (garage, sign-in, shop with its limited-offer bar, battle pass), the
// ad-exposure predicates, and the small highlights: pulses, bounces and light sweeps.

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/core/Utility.h"
#include "game/race/GameSysManager.h"
#include "game/screens/hub/UIManager.h"
#include "game/screens/main_menu/MainMenuQueries.h"
#include "game/screens/main_menu/MainUIButton.h"
#include "game/services/FEventSDK.h"
#include "platform/prefs/PlayerPrefs.h"

namespace zandrove {

using MainMenuQueries::MenuShown;
using MainMenuQueries::Owns;

namespace {

// Exclusive upper bound for the garage's red point: item 799 can light it, item 800 and above
// cannot.
constexpr int kFirstSpecialItem = 800;
// The countdown turns red strictly below this: 60 seconds left is still white, 59 is red.
constexpr int kRedBelowSeconds = 60;

// An empty reference is passed over, so callers can show or hide an optional object without a
// check of their own.
void SetShown(const engine::Ref<engine::Transform>& t, bool on) {
    if (engine::Transform* x = t.get()) x->gameObject()->SetActive(on);
}

// Tests the whole hierarchy, so a red point that is switched on under a hidden parent counts as
// inactive.
bool Active(const engine::Ref<engine::Transform>& t) {
    const engine::Transform* x = t.get();
    return x && x->gameObject()->activeInHierarchy();
}

}  // namespace

// ---------------------------------------------------------------- red points

void UIManager::RefreshCarportIconStatus() {
    // The first qualifying row lights the point and ends the scan. A row qualifies while its
    // "item_tips" flag is unset or 0: an owned item 12 lights the point until item_tips12 holds
    // another value.
    const GameData* data = GameData::Instance();
    if (!data) return;
    for (const ItemEntity& row : data->ItemDataBase.Entities) {
        if (row.isActive != 1 || row.itemID >= kFirstSpecialItem) continue;
        if (platform::PlayerPrefs::GetInt("item_tips" + std::to_string(row.itemID), 0) != 0) continue;
        // A skin on trial counts as well as an owned one, but just while the trial switch is 1 and
        // the row is the current trial skin.
        const bool trial = data->IsCanCurrentTrySkinId == 1 && row.itemID == data->CurrentTrySkinId;
        if (Owns(*data, row.itemID) || trial) {
            SetShown(Carport_tips, true);
            return;
        }
    }
    // Reached when no row qualified. Without GameData the method has already returned and the
    // point keeps its former state.
    SetShown(Carport_tips, false);
}

void UIManager::RefreshSignIconStatus() {
    const GameData* data = GameData::Instance();
    EventManager* events = EventManager::Instance.get().get();
    // Without GameData this is false, so both points are hidden rather than left as they were.
    // Level 1 never shows them, even when a sign-in is open.
    const bool due = data && IsCanSign() && data->CurrentLevel > 1;
    SetShown(sign_icon_tips, due);
    SetShown(sign_icon_tips_circle, due);
    // The two points are set before this check, so they stay right even when there is no
    // EventManager to tell.
    if (!events) return;
    if (due) {
        events->UIShowRedPointTips.Invoke(EnumRedPointTipsType::sign);
        events->ShowQuestTipsEffect.Invoke();
        // Safe to repeat on each refresh, because addListData refuses a name that is already
        // listed.
        addListData("SelectSignBtn");
    } else {
        events->UIHideRedPointTips.Invoke(EnumRedPointTipsType::sign);
    }
}

void UIManager::RefreshShopIconSlider() {
    const GameData* data = GameData::Instance();
    const GameConfig* config = GameConfig::instance.get().get();
    MainUIButton* shop = ShopBtn.get();
    if (!data || !config || !shop) return;
    const int64_t now = Utility::GetNowTime();
    // The limited offer is open while the current time is before its end date; at the exact end
    // second it is closed.
    const bool window = now < data->BuySkinEDate;
    engine::Transform* slider = shop->transform()->Find("Slider");
    // Kept in the member because BuySkinCountdown fills this same slider on each tick without
    // searching for it again.
    limitedSlider = engine::Ref<engine::Transform>(slider);
    SetShown(limitedSlider, window);
    if (engine::Transform* sale = shop->transform()->Find("Shop_sale_Main")) sale->gameObject()->SetActive(window);
    if (window) {
        engine::Transform* text = shop->transform()->Find("Slider/limitedCountdownText");
        limitedCountdownText = engine::Ref<engine::Text>(text ? text->gameObject()->GetComponent<engine::Text>() : nullptr);
        // The old timer is cancelled first, otherwise each refresh during the offer would add
        // another countdown running beside it. The delay of 0 draws the first value without a
        // second's wait.
        CancelInvoke("BuySkinCountdown");
        InvokeRepeating("BuySkinCountdown", 0.0f, 1.0f);
    } else if (data->Diamond >= config->大宝箱抽奖钻石数) {
        // Stored before the test below, so enough diamonds light the point in this same call and
        // keep it lit in later ones.
        platform::PlayerPrefs::SetInt("IsRedTipsFlag", 1);
    }
    // Just the key's presence counts, not its value. An open offer suppresses the point whatever
    // else is due, since the slider takes its place on the button.
    const bool due = (platform::PlayerPrefs::HasKey("IsRedTipsFlag") ||
                      data->MysticalBoxIntegral >= config->神秘宝箱所需积分) &&
                     !window;
    SetShown(Shop_tips, due);
    SetShown(Shop_tips_circle, due);
}

void UIManager::BuySkinCountdown() {
    const GameData* data = GameData::Instance();
    const GameConfig* config = GameConfig::instance.get().get();
    // With no data to count from, the timer ends itself instead of ticking on without effect.
    if (!data || !config) return CancelInvoke("BuySkinCountdown");
    const int64_t left = data->BuySkinEDate - Utility::GetNowTime();
    // The bar shows the share of the offer's time that is left: 150 seconds of a configured 600
    // give 0.25. The casts keep this from being a whole-number division, and a configured time of
    // 0 gives an empty bar.
    if (engine::Transform* slider = limitedSlider.get())
        if (auto* bar = slider->gameObject()->GetComponent<engine::Slider>())
            bar->SetValue(config->试用皮肤限时购买时间 > 0
                              ? static_cast<float>(left) / static_cast<float>(config->试用皮肤限时购买时间)
                              : 0.0f);
    if (engine::Text* text = limitedCountdownText.get()) {
        text->SetText(MinutesSeconds(left));
        text->SetColor(left < kRedBelowSeconds ? engine::Color(1, 0, 0, 1) : engine::Color(1, 1, 1, 1));
    }
    // Owning the trial skin ends the countdown early, as there is nothing left to offer. The text
    // and bar have been drawn once more by then.
    if (left <= 0 || Owns(*data, data->CurrentTrySkinId)) {
        SetShown(limitedSlider, false);
        CancelInvoke("BuySkinCountdown");
    }
}

void UIManager::RefreshShopRedStatus() {
    // Runs first because it sets both points from the present state; the delayed calls below can
    // then light them later.
    RefreshShopIconSlider();
    const GameData* data = GameData::Instance();
    const GameConfig* config = GameConfig::instance.get().get();
    if (!data || !config) return;
    const int64_t now = Utility::GetNowTime();
    // While a box is cooling down, the red point is scheduled for the moment it ends: an end date
    // 90 seconds ahead gives a delay of 90. The amethyst box is scheduled just when its count is 1
    // or less.
    if (config->小宝箱CD刷新时间 > 0 && data->AmethystBoxCount <= 1 && now < data->AmethystBoxRefreshEDate)
        Invoke("DelayRefreshShopRed", static_cast<float>(data->AmethystBoxRefreshEDate - now));
    if (config->大宝箱CD刷新时间 > 0 && now < data->GoldBoxRefreshEDate)
        Invoke("DelayRefreshShopRed", static_cast<float>(data->GoldBoxRefreshEDate - now));
}

void UIManager::DelayRefreshShopRed() {
    // The stored flag keeps the point lit in later calls of RefreshShopIconSlider. It is not
    // written while the shop page is open, though the points below are shown either way.
    if (!ShopUI) platform::PlayerPrefs::SetInt("IsRedTipsFlag", 1);
    SetShown(Shop_tips, true);
    SetShown(Shop_tips_circle, true);
}

void UIManager::RefreshBattlePassRedStatus() {
    engine::GameObject* pass = battlePassBtn.get();
    // The red point belongs to the button component, so a pass object without one is left alone.
    MainUIButton* button = pass ? pass->GetComponent<MainUIButton>() : nullptr;
    const GameData* data = GameData::Instance();
    if (!button || !data) return;
    if (data->IsUnclaimedBPAward())
        button->ShowTipsEffect();
    else
        button->HideTipsEffect();
}

// ---------------------------------------------------------------- ad exposure

bool UIManager::ADExposure_Main_Item() const {
    GameData* data = GameData::Instance();
    if (!data) return false;
    for (const auto& [id, count] : data->HaveCarports) {
        (void)count;
        // One owned item priced above the current diamonds is enough. Ids without an item row are
        // skipped, and a price equal to the diamonds does not count.
        const ItemEntity* row = data->GetItemById(id);
        if (row && row->itemBuyPrice > data->Diamond) return true;
    }
    return false;
}

bool UIManager::ADExposure_Main_Shop() const {
    const GameData* data = GameData::Instance();
    const GameConfig* config = GameConfig::instance.get().get();
    const GameSysManager* systems = GameSysManager::instance.get().get();
    // All of these must hold before any shop reason is looked at: the data is present, the key has
    // been stored and the skin trial system is open at the start stage.
    if (!data || !config || !platform::PlayerPrefs::HasKey("IsFistTryActivate") || !systems ||
        !systems->CheckOpenGameSys("SkinTryUnlockLevel", GameStage::start))
        return false;
    const int64_t now = Utility::GetNowTime();
    // The trial skin counts while its offer is open and its reward type is an ad; otherwise the
    // checks go on to the items and the boxes.
    if (now < data->BuySkinEDate)
        if (const TrySkinEntity* trial = data->GetTrySkinByItemID(data->CurrentTrySkinId))
            if (trial->itemRewardType == itemRewardType::ad) return true;
    if (ADExposure_Main_Item()) return true;
    // The amethyst count is considered only after its key has been stored.
    if (platform::PlayerPrefs::HasKey("AmethystBoxCount") && data->AmethystBoxCount > 0) return true;
    // Last reason: the gold box has a cooldown configured and that cooldown has run out.
    return config->大宝箱CD刷新时间 > 0 && now >= data->GoldBoxRefreshEDate;
}

// ---------------------------------------------------------------- small operations

void UIManager::addListData(const std::string& tab) {
    // The linear search keeps the list free of duplicates and in the order in which tabs were
    // first added.
    if (std::find(QuestAndSignList.begin(), QuestAndSignList.end(), tab) == QuestAndSignList.end())
        QuestAndSignList.push_back(tab);
}

void UIManager::OnClickSignBtn() {
    if (EventManager* events = EventManager::Instance.get().get()) events->UISignOpenPage.Invoke();
    // Hides the points at once, without asking whether the sign-in was made; the next
    // RefreshSignIconStatus shows them again if it is still due.
    SetShown(sign_icon_tips, false);
    SetShown(sign_icon_tips_circle, false);
}

engine::Sequence UIManager::UILoopScale(engine::Transform* element, float delayTime) {
    engine::Sequence beat = engine::Tweens::Sequence(element ? static_cast<engine::Object*>(element) : this);
    // A null element gives back an empty sequence tied to the hub, so the caller still gets a
    // sequence object.
    if (!element) return beat;
    // The size at the moment of the call becomes the resting size, so call this while the element
    // is not already being scaled. One beat takes 1.3 seconds: 1.0 up to 110% and 0.3 back.
    const engine::Vector3 rest = element->localScale();
    beat.Append(engine::Tweens::Scale(element, rest * 1.1f, 1.0f));
    beat.Append(engine::Tweens::Scale(element, rest, 0.3f));
    beat.SetLoops(-1);
    beat.SetDelay(delayTime);
    return beat;
}

// ---------------------------------------------------------------- the table of highlights

void UIManager::shop_tips_circleEffect() { MainUIButton::Pulse(Shop_tips_circle.get(), frequency); }
void UIManager::sign_icon_tips_circleEffect() { MainUIButton::Pulse(sign_icon_tips_circle.get(), frequency); }

void UIManager::shop_tipsEffect() {
    // A bounce needs both the menu on screen and a lit point, so a repeating call does nothing for
    // a hidden one.
    if (MenuShown(*this) && Active(Shop_tips))
        MainUIButton::Bounce(Shop_tips.get(), engine::Vector3(0.5f, 0.5f, 0), engine::Vector3(1.1f, 1.1f, 0));
}

void UIManager::sign_icon_tipsEffect() {
    if (MenuShown(*this) && Active(sign_icon_tips))
        MainUIButton::Bounce(sign_icon_tips.get(), engine::Vector3(0.5f, 0.5f, 0), engine::Vector3(1.1f, 1.1f, 0));
}

void UIManager::Levle_mask_lightEffect() {
    if (MenuShown(*this)) MainUIButton::Sweep(Levle_mask_light.get(), -300.0f, 300.0f);
}

void UIManager::Shop_mask_lightEffect() {
    if (MenuShown(*this)) {
        // One call serves two screens: off the menu, it sweeps the result page's light instead,
        // provided that page is visible.
        MainUIButton::Sweep(Shop_mask_light.get(), -110.0f, 110.0f);
    } else if (const engine::GameObject* result = ResultUI.get(); result && result->activeInHierarchy()) {
        MainUIButton::Sweep(Result_mask_light.get(), -200.0f, 200.0f);
    }
}

void UIManager::Bike_mask_lightEffect() { MainUIButton::Sweep(bike_mask_light.get(), -110.0f, 110.0f); }
// Started through its name as a string in kLooks, like the coin and velocity sweeps below, so a
// rename must be made in both places.
void UIManager::Speed_mask_lightEffect() { MainUIButton::Sweep(Speed_mask_light.get(), -190.0f, 250.0f); }
void UIManager::CoinBonus_mask_lightEffect() { MainUIButton::Sweep(CoinBonus_mask_light.get(), -190.0f, 250.0f); }
void UIManager::Velocity_mask_lightEffect() { MainUIButton::Sweep(Velocity_mask_light.get(), -190.0f, 250.0f); }

}  // namespace zandrove
