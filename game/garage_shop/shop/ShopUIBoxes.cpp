// The shop's supply boxes, points bar and VIP claim.
//  - Normal box: a stock of at most 2 that refills one box per period on a fixed grid (E, E + P,
//    ...), opened by a rewarded ad (the guide's first one free).
//  - Luxury box: for diamonds at any time, by ad once per cooldown, or free from a full points bar.
//  - Points: each box opened here adds points; a full bar latches one free luxury box.
//  - VIP: a subscriber's daily diamonds, open from 01:00.
// An earned box ad whose page is gone spends neither stock nor cooldown: the box cannot be shown.

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/text/Format.h"
#include "engine/time/VirtualClock.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizationService.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/core/Utility.h"
#include "game/garage_shop/shop/ShopPropUI.h"
#include "game/garage_shop/shop/ShopUI.h"
#include "game/rewards/OpenBox.h"
#include "game/screens/hub/UIManager.h"
#include "game/screens/main_menu/MainUIButton.h"
#include "game/services/FEventSDK.h"
#include "game/services/IAPManager.h"
#include "game/services/MorvaneSDK.h"
#include "game/services/SDKTool.h"
#include "game/garage_shop/shop/ShopWidgets.h"
#include "platform/prefs/PlayerPrefs.h"

namespace zandrove {

namespace {

// Runs the box half of the shop page as ShopUI methods working on the shared GameData record. A
// tap opens a box at once or after an ad. The opening adds its points to MysticalBoxIntegral, and
// when the box's rewards are taken RefreshMysticalBtn moves the bar and, at the end of its tween,
// ApplyFullBar turns a full bar into the isCanFreeOpenGold flag. Both countdowns are repeating
// invokes on the page, and whether one is scheduled is itself state that the refresh and opening
// methods read. The VIP and rules-panel methods stand apart from this flow.
constexpr const char* kNormalAd = "lotteryCommonBox";
constexpr const char* kLuxuryAd = "lotteryluxuryBox";

// Null while there is no GameConfig instance. The helpers below then return 0, which their users
// read as "switched off": no refills, no luxury ad button, no latching of the free box.
const GameConfig* Config() { return GameConfig::instance.get().get(); }
int NormalPeriod() { return Config() ? static_cast<int>(Config()->小宝箱CD刷新时间) : 0; }
int LuxuryCooldown() { return Config() ? static_cast<int>(Config()->大宝箱CD刷新时间) : 0; }
int Threshold() { return Config() ? Config()->神秘宝箱所需积分 : 0; }







void Save(GameData& data) {
    data.IsSaveData = true;
    data.SaveData();
}

// Takes only the key, so the value has to come from GameData itself: set the field first, then
// call this.
void Store(GameData& data, const char* key) { data.WriteStored(key); }

// Points at or below the bar's width, as the bar draws them.
engine::Vector2 FillSize(int points, int threshold) {
    // The cast comes before the division, so 30 of 120 points gives 0.25 of kFillWidth and not 0.
    // The share is not capped here; RefreshMysticalBtn caps the points before it asks for a size.
    const float share = threshold > 0 ? static_cast<float>(points) / static_cast<float>(threshold) : 0.0f;
    return {share * ShopUI::kFillWidth, 40.0f};
}

}  // namespace

// ---------------------------------------------------------------- shared

std::string ShopUI::CountdownLabel(int64_t endDate) const {
    // A date already past counts as 0 left. With 3725 seconds left the hours are 1, the minutes 2
    // and the seconds 5, so the label shows hours and minutes; with 125 left it switches to
    // minutes and seconds, 2 and 5.
    const int64_t left = std::max<int64_t>(0, endDate - Utility::GetNowTime());
    const int64_t hours = (left / 3600) % 24, minutes = (left / 60) % 60, seconds = left % 60;
    if (hours > 0) return engine::Format(ShopWidgets::Term(world(), "shop_refreshTip"), hours, minutes);
    return engine::Format(ShopWidgets::Term(world(), "shop_refreshTip2"), minutes, seconds);
}

// Works out the opening hour from the last claim. A claim at 10:30 on the 5th is moved to the 6th,
// so the next one opens after 01:00 on the 6th. A claim at 00:20 on the 5th keeps its day and
// opens again after 01:00 the same day. The comparison is strict: at exactly 01:00:00 the claim is
// still closed.
bool ShopUI::VipClaimOpen(const engine::DateTime& lastClaim, const engine::DateTime& now) {
    engine::DateTime claim = lastClaim;
    if (claim.Hour() != 0) claim = claim.AddDays(1);
    return now > claim.Date().AddHours(1);
}

// Called when a box has been bought with diamonds or a box ad has been earned, not for the free
// openings. The two setters take no argument, so the fields have to be zeroed before they run.
void ShopUI::ClearLowValueMarks() {
    GameData* data = GameData::Instance();
    if (!data) return;
    data->isLowerPlayerForLimitReward = 0;
    data->passLevelCount = 0;
    data->setPassLevelCount();
    data->setIsLowerPlayerForLimitReward();
}

void ShopUI::OpenBoxUI(int boxType) {
    UIManager* hub = UIManager::Instance();
    if (!hub) return;
    hub->OpenBoxUI(boxType);
    // Looked up after the hub call, since that call is what brings the box screen up. Without an
    // instance there is nothing to listen to and the method ends here.
    OpenBox* box = OpenBox::instance.get().get();
    if (!box) return;
    openBoxGO = engine::Ref<engine::GameObject>(box->gameObject());
    box->OnGetBoxRewards.AddListener(this, &ShopUI::OnBoxRewardsTaken);
}

void ShopUI::OnBoxRewardsTaken() {
    // The openers only add points to GameData and leave the bar alone. This call is what moves the
    // bar toward the new total.
    RefreshMysticalBtn();
    if (ShopPropUI* props = ShopProp ? ShopProp->gameObject()->GetComponent<ShopPropUI>() : nullptr)
        props->RefreshPropState();
}

// ---------------------------------------------------------------- normal box

void ShopUI::FirstRefillDate() {
    GameData* data = GameData::Instance();
    // A negative date means none has been set yet, so later calls change nothing. The first refill
    // falls one period from now: at time 1000 with a period of 600 the date becomes 1600.
    if (!data || data->AmethystBoxRefreshEDate >= 0) return;
    data->AmethystBoxRefreshEDate = static_cast<int>(Utility::GetNowTime() + NormalPeriod());
    Store(*data, "AmethystBoxRefreshEDate");
}

void ShopUI::AmethystBoxCountdown() {
    GameData* data = GameData::Instance();
    const int period = NormalPeriod();
    // Besides stopping a refill that is switched off, this keeps the divisions by period below
    // from dividing by zero.
    if (period == 0 || !data) {
        CancelInvoke("AmethystBoxCountdown");
        return;
    }
    // Written before the due check, so the label is also updated on the tick that finds the date
    // reached.
    if (engine::Text* label = AmethystCountdownText.get()) label->SetText(CountdownLabel(data->AmethystBoxRefreshEDate));
    const int64_t now = Utility::GetNowTime();
    const int64_t due = data->AmethystBoxRefreshEDate;
    if (now < due) return;
    // Catches up on the periods missed while the page was not ticking. With due 1000, period 600
    // and now 2300, late is 1300 and boxes is 3 (for 1000, 1600 and 2200). The new date is 2300 +
    // 600 - 100 = 2800, the next point of the same grid.
    const int64_t late = now - due;
    const int64_t boxes = late / period + 1;
    data->AmethystBoxRefreshEDate = static_cast<int>(now + period - late % period);
    Store(*data, "AmethystBoxRefreshEDate");
    // Missed refills beyond the cap are dropped: a stock of 1 plus 3 boxes ends at 2.
    data->AmethystBoxCount = static_cast<int>(std::min<int64_t>(2, data->AmethystBoxCount + boxes));
    // With a full stock there is nothing to count down to. OpenAmethystBoxSucceed schedules the
    // countdown again once a box has been taken.
    if (data->AmethystBoxCount >= 2) CancelInvoke("AmethystBoxCountdown");
    Store(*data, "AmethystBoxCount");
    RefreshAmethystBoxCount();
    // With no luxury cooldown, the height of the luxury buy button depends on this stock, so it
    // has to be placed again as well.
    RefreshGoldBoxCount();
}

void ShopUI::RefreshAmethystBoxCount() {
    const GameData* data = GameData::Instance();
    engine::Transform* box = AmethystBox.get();
    if (!data || !box) return;
    const int stock = data->AmethystBoxCount;
    const bool guide = data->IsShopAmethystBoxGuide == 1;
    // The flag decides between the two buttons: 1 shows the guide's free one, 0 shows the ad
    // button if there is stock, and any other value shows neither.
    ShopWidgets::Show(box, "FGoldBoxBtn", guide);
    ShopWidgets::Show(box, "OpenAmethystBoxBtn", data->IsShopAmethystBoxGuide == 0 && stock > 0);
    // Each refresh that passes this test logs another exposure, so an extra call to this method
    // also changes the ad statistics.
    if (stock > 0 && !guide) {
        FEventSDK::LogADExposeEvent(kNormalAd);
        if (MorvaneSDK* sdk = MorvaneSDK::Instance.get().get())
            sdk->AdButtonExpose("商城", "普通补给箱", "随机奖励", "普通补给箱", "1");
    }
    ShopWidgets::Show(box, "NoBtn", stock <= 0);
    ShopWidgets::Show(box, "Num", stock > 0);
    if (engine::Text* count = ShopWidgets::TextOf(box, "Num/NumText")) count->SetText("x" + std::to_string(stock));
    // The countdown is shown only while a refill can still add a box: refills are configured and
    // the stock is below 2.
    const bool label = NormalPeriod() > 0 && stock < 2;
    ShopWidgets::Show(box, "AmethystCountdownText", label);
    // With the countdown visible the button sits low, at -220, to leave room for it. Without the
    // countdown it rises to -170, but only if the luxury box has no cooldown, because
    // RefreshGoldBoxCount then uses the same two heights and the buttons of both boxes stay level.
    engine::Transform* open = ShopWidgets::Under(box, "OpenAmethystBoxBtn");
    if (open && label)
        open->SetLocalPosition(engine::Vector3(0, -220, 0));
    else if (open && LuxuryCooldown() == 0)
        open->SetLocalPosition(engine::Vector3(0, -170, 0));
    // Comes after the ad button has been placed, since the free button copies its position.
    if (engine::Transform* free = ShopWidgets::Under(box, "FGoldBoxBtn"); free && open && guide)
        free->SetLocalPosition(open->localPosition());
}

void ShopUI::OpenAmethystBoxBtn(int type) {
    if (type == 0) {
        // Records how the current box was obtained, for both kinds of box: 0 for diamonds, 1 by
        // ad, 2 free.
        openGoldBoxType = 2;
        EndAmethystBoxGuideBtn();
        OpenAmethystBoxSucceed();
        return;
    }
    openGoldBoxType = 1;
    FEventSDK::LogADEvent(kNormalAd);
    if (MorvaneSDK* sdk = MorvaneSDK::Instance.get().get())
        sdk->AdButtonClick("商城", "普通补给箱", "随机奖励", "普通补给箱", "1");
    // The ad ends long after this method has returned, and the page may be gone by then. The
    // callback therefore holds a Ref, which gives null in that case, and not a bare pointer.
    engine::Ref<ShopUI> self(this);
    SDKTool::rewardVideo(kNormalAd, [self](bool earned) {
        if (!earned) return;
        ShopUI* page = self.get();
        if (!page) {
            engine::Debug::Log("ShopUI: the shop closed during the normal box's ad; no box is spent");
            return;
        }
        // The stock is not reserved when the ad starts. OpenAmethystBoxSucceed checks it again and
        // takes the box.
        page->OpenAmethystBoxSucceed();
        page->ClearLowValueMarks();
    });
}

void ShopUI::OpenAmethystBoxSucceed() {
    GameData* data = GameData::Instance();
    if (!data) return;
    // The stock can run out between the tap and the ad's end (a second tap, another box).
    if (data->AmethystBoxCount <= 0) {
        engine::Debug::Log("ShopUI: no normal box left to open");
        // Brings the buttons in line with the empty stock, so that the page stops offering a box.
        RefreshAmethystBoxCount();
        return;
    }
    if (EventManager* events = EventManager::Instance.get().get()) events->NormalBox.Invoke();
    OpenBoxUI(1);
    const GameConfig* config = Config();
    // The points are not stored by key here, unlike the two counts; the Save at the end comes
    // after all these changes.
    data->MysticalBoxIntegral += config ? config->小宝箱抽奖积分 : 0;
    data->AmethystBoxCount -= 1;
    Store(*data, "AmethystBoxCount");
    platform::PlayerPrefs::SetInt("isRedTips", data->isCanFreeOpenGold);
    // Has to follow the decrement, because the countdown cancels itself at a stock of 2. The
    // IsInvoking test keeps a second schedule from being added when the first box of two was
    // opened earlier.
    if (!IsInvoking("AmethystBoxCountdown")) InvokeRepeating("AmethystBoxCountdown", 0.0f, 1.0f);
    RefreshAmethystBoxCount();
    RefreshGoldBoxCount();
    data->AmethystBoxOpenCount += 1;
    Store(*data, "AmethystBoxOpenCount");
    Save(*data);
}

// ---------------------------------------------------------------- luxury box

void ShopUI::RefreshGoldBoxCount() {
    const GameData* data = GameData::Instance();
    engine::Transform* box = Section("BoxReward/GoldBox");
    if (!data || !box) return;
    float row = -220.0f;
    if (LuxuryCooldown() != 0) {
        // The ad button is reached through the countdown. If the date has passed but no countdown
        // is running, the branch below starts one; its first tick calls back here with the
        // countdown still scheduled, and this branch then swaps the label for the button. While a
        // countdown is running and not yet due, neither branch changes anything.
        if (Utility::GetNowTime() >= data->GoldBoxRefreshEDate && IsInvoking("GoldBoxCountdown")) {
            ShopWidgets::Show(box, "GoldCountdownText", false);
            ShopWidgets::Show(box, "AdGoldBoxBtn", true);
            FEventSDK::LogADExposeEvent(kLuxuryAd);
            if (MorvaneSDK* sdk = MorvaneSDK::Instance.get().get())
                sdk->AdButtonExpose("商城", "豪华补给箱", "随机奖励", "豪华补给箱", "1");
            // GoldBoxCountdown does not stop itself, so without this it would go on ticking every
            // second after the button is shown.
            CancelInvoke("GoldBoxCountdown");
        } else if (!IsInvoking("GoldBoxCountdown")) {
            ShopWidgets::Show(box, "GoldCountdownText", true);
            ShopWidgets::Show(box, "AdGoldBoxBtn", false);
            InvokeRepeating("GoldBoxCountdown", 0.0f, 1.0f);
        }
    } else {
        CancelInvoke("GoldBoxCountdown");
        ShopWidgets::Show(box, "AdGoldBoxBtn", false);
        ShopWidgets::Show(box, "GoldCountdownText", false);
        // The same test that shows the normal box's countdown, so both boxes keep their buttons on
        // one line.
        row = NormalPeriod() > 0 && data->AmethystBoxCount < 2 ? -220.0f : -170.0f;
    }
    if (engine::Transform* buy = ShopWidgets::Under(box, "DGoldBoxBtn")) buy->SetLocalPosition(engine::Vector3(0, row, 0));
}

void ShopUI::GoldBoxCountdown() {
    const GameData* data = GameData::Instance();
    if (!data) return;
    if (engine::Text* label = GoldCountdownText.get()) label->SetText(CountdownLabel(data->GoldBoxRefreshEDate));
    if (Utility::GetNowTime() < data->GoldBoxRefreshEDate) return;
    RefreshAmethystBoxCount();
    // Called while this countdown is still scheduled, which is the condition RefreshGoldBoxCount
    // looks for before it shows the ad button. Cancelling first would make it start the countdown
    // over.
    RefreshGoldBoxCount();
}

void ShopUI::RefreshBtnState() {
    const GameData* data = GameData::Instance();
    const GameConfig* config = Config();
    engine::Transform* buy = Section("BoxReward/GoldBox/DGoldBoxBtn");
    // Missing data or config counts as not affordable, so the button stays off until a price and a
    // balance can be compared.
    const bool affordable = data && config && data->Diamond >= config->大宝箱抽奖钻石数;
    if (auto* button = buy ? buy->gameObject()->GetComponent<engine::Button>() : nullptr)
        button->SetInteractable(affordable);
    PulseGoldBoxBtn(affordable);
    RefreshSaleBtn();
}

void ShopUI::PulseGoldBoxBtn(bool affordable) {
    engine::Transform* buy = Section("BoxReward/GoldBox/DGoldBoxBtn");
    UIManager* hub = UIManager::Instance();
    if (!buy || !hub) return;
    // Called on many refreshes, so a loop that is already running is left alone and tweens don't
    // pile up on the button. A button that is hidden, as when the free one takes its place, loses
    // its pulse.
    if (affordable && buy->gameObject()->activeInHierarchy()) {
        if (!seq.IsActive()) seq = hub->UILoopScale(buy, 0.0f);
        return;
    }
    if (seq.IsActive()) seq.Kill();
    // Killing the loop can leave the button at any point of its pulse, so the scale is put back to
    // normal.
    buy->SetLocalScale(engine::Vector3::one());
}

// Type 0 pays with diamonds, 2 uses the free box and any other value plays an ad. All three paths
// end in the opened lambda, which adds the points, counts the box, raises SuperBox and saves.
void ShopUI::OpenGoldBoxBtn(int type) {
    GameData* data = GameData::Instance();
    const GameConfig* config = Config();
    UIManager* hub = UIManager::Instance();
    if (!data || !config) return;
    const int points = config->大宝箱抽奖积分;
    // Captures this, so the ad callback may call it only after it has found the page still alive.
    auto opened = [this, data, points] {
        data->MysticalBoxIntegral += points;
        data->GoldBoxOpenCount += 1;
        Store(*data, "GoldBoxOpenCount");
        if (EventManager* events = EventManager::Instance.get().get()) events->SuperBox.Invoke();
        Save(*data);
    };
    if (type == 2) {
        openGoldBoxType = 2;
        OpenBoxUI(2);
        engine::Transform* box = Section("BoxReward/GoldBox");
        // The bar was emptied when the free box was latched, so these points were gathered since.
        // Below the threshold the flag is spent and the buy button returns. If the bar has filled
        // again, say 100 of 100, those points pay for this box and the flag stays set for the next
        // one.
        if (data->MysticalBoxIntegral < Threshold()) {
            ShopWidgets::Show(box, "DGoldBoxBtn", true);
            ShopWidgets::Show(box, "FGoldBoxBtn", false);
            data->isCanFreeOpenGold = 0;
            Store(*data, "isCanFreeOpenGold");
        } else {
            data->MysticalBoxIntegral = 0;
        }
        // Runs after the reset above, so the points of this box count toward the next bar and are
        // not wiped.
        opened();
        return;
    }
    if (type == 0) {
        const int price = config->大宝箱抽奖钻石数;
        FEventSDK::LogEvent("diamondLotteryBox");
        openGoldBoxType = 0;
        OpenBoxUI(2);
        // The amount is a signed change: a price of 50 goes in as -50. Whether the player can
        // afford it was settled earlier by RefreshBtnState, which switches the button off below
        // the price.
        if (hub) hub->UpdateDiamondUI(-price);
        RefreshAmethystBoxCount();
        RefreshGoldBoxCount();
        FEventSDK::LogEvent("currency_out", EventProperties{{"currency_num", price},
                                                            {"currency_type", "diamond"},
                                                            {"currency_reason", "商店钻石抽豪华宝箱"}});
        if (MorvaneSDK* sdk = MorvaneSDK::Instance.get().get())
            sdk->currencyConsumeEvent("商城", "豪华补给箱", "diamond", "1301", "豪华补给箱", "扭蛋", "1",
                                      std::to_string(price), std::to_string(price));
        ClearLowValueMarks();
        opened();
        return;
    }
    openGoldBoxType = 1;
    FEventSDK::LogEvent("UnlocklotteryBox");
    FEventSDK::LogADEvent(kLuxuryAd);
    if (MorvaneSDK* sdk = MorvaneSDK::Instance.get().get())
        sdk->AdButtonClick("商城", "豪华补给箱", "随机奖励", "豪华补给箱", "1");
    engine::Ref<ShopUI> self(this);
    SDKTool::rewardVideo(kLuxuryAd, [self, opened](bool earned) {
        if (!earned) return;
        ShopUI* page = self.get();
        // Despite its name this is the GameData record, not a time.
        GameData* now = GameData::Instance();
        if (!page || !now) {
            engine::Debug::Log("ShopUI: the shop closed during the luxury box's ad; no cooldown is spent");
            return;
        }
        page->OpenBoxUI(2);
        page->RefreshAmethystBoxCount();
        page->RefreshGoldBoxCount();
        // Counted from the moment the ad was earned, not from the previous date: at time 5000 with
        // a cooldown of 3600 the next ad opens at 8600. The luxury box has no grid to keep to.
        now->GoldBoxRefreshEDate = static_cast<int>(Utility::GetNowTime() + LuxuryCooldown());
        Store(*now, "GoldBoxRefreshEDate");
        engine::Transform* box = page->Section("BoxReward/GoldBox");
        // RefreshGoldBoxCount ran just above against the old date and may have shown the ad button
        // and stopped the countdown. The cooling state is therefore set by hand here, now that the
        // new date is in place.
        ShopWidgets::Show(box, "GoldCountdownText", true);
        ShopWidgets::Show(box, "AdGoldBoxBtn", false);
        if (!page->IsInvoking("GoldBoxCountdown")) page->InvokeRepeating("GoldBoxCountdown", 0.0f, 1.0f);
        page->ClearLowValueMarks();
        opened();
    });
}

// ---------------------------------------------------------------- points bar

void ShopUI::FillPointTexts() {
    const GameConfig* config = Config();
    if (!config) return;
    if (engine::Text* label = ShopWidgets::TextOf(Section("MysticalBoxReward"), "LabelText"))
        label->SetText(engine::Format(ShopWidgets::Term(world(), "shop_pointTip"), config->神秘宝箱所需积分));
    // The values go in by position: points per normal box, points per luxury box, points for a
    // full bar. A changed order would swap the numbers in the shop_tip text.
    if (engine::Text* rules = ShopWidgets::TextOf(PageChild("BoxRulesPanel"), "IntegralTips/LabelText"))
        rules->SetText(engine::Format(ShopWidgets::Term(world(), "shop_tip"), config->小宝箱抽奖积分, config->大宝箱抽奖积分,
                                      config->神秘宝箱所需积分));
}

// Draws the current total at once, with no tween, and never latches the free box; it only reads
// GameData.
void ShopUI::ApplyPointsBar() {
    const GameData* data = GameData::Instance();
    engine::Transform* bar = Section("MysticalBoxReward");
    if (!data || !bar) return;
    if (auto* fill = engine::RectTransform::Of(ShopWidgets::Under(bar, "Slider/Fill")))
        fill->SetSizeDelta(FillSize(data->MysticalBoxIntegral, Threshold()));
    if (engine::Text* progress = ShopWidgets::TextOf(bar, "progressText"))
        progress->SetText(engine::Format("{0}/{1}", data->MysticalBoxIntegral, Threshold()));
}

void ShopUI::RefreshMysticalBtn() {
    GameData* data = GameData::Instance();
    engine::Transform* bar = Section("MysticalBoxReward");
    auto* fill = engine::RectTransform::Of(ShopWidgets::Under(bar, "Slider/Fill"));
    if (!data || !fill) return;
    const int threshold = Threshold();
    // Points past the bar are lost: with a threshold of 100, a total of 115 becomes 100. Uncapped,
    // the fill would grow beyond its frame.
    if (data->MysticalBoxIntegral > threshold) {
        data->MysticalBoxIntegral = threshold;
        if (engine::Button* free = ShopWidgets::ButtonOf(Section("BoxReward/GoldBox"), "FGoldBoxBtn"))
            free->SetInteractable(false);
    }
    engine::Ref<ShopUI> self(this);
    // The latch waits for the tween, so the player sees the bar fill up before ApplyFullBar
    // empties it. The page can close within those 0.3 seconds, hence the Ref.
    engine::Tweens::Size(fill, FillSize(data->MysticalBoxIntegral, threshold), 0.3f).OnComplete([self] {
        if (ShopUI* page = self.get()) page->ApplyFullBar();
    });
}

void ShopUI::ApplyFullBar() {
    GameData* data = GameData::Instance();
    engine::Transform* bar = Section("MysticalBoxReward");
    engine::Transform* box = Section("BoxReward/GoldBox");
    if (!data) return;
    const int threshold = Threshold();
    // Latches only from 0, so a bar filled while a free box is still waiting keeps its points for
    // OpenGoldBoxBtn. The threshold test matters without a config: 0 points would otherwise count
    // as a full bar of 0.
    if (data->isCanFreeOpenGold == 0 && threshold > 0 && data->MysticalBoxIntegral >= threshold) {
        data->isCanFreeOpenGold = 1;
        Store(*data, "isCanFreeOpenGold");
        data->MysticalBoxIntegral = 0;
        if (engine::Transform* alert = PageChild("MessageAlertUI")) {
            alert->gameObject()->SetActive(true);
            if (UIManager* hub = UIManager::Instance()) hub->UIPopup(alert->Find("Panel"));
        }
        if (engine::Button* free = ShopWidgets::ButtonOf(box, "FGoldBoxBtn")) free->SetInteractable(true);
        if (auto* fill = engine::RectTransform::Of(ShopWidgets::Under(bar, "Slider/Fill")))
            fill->SetSizeDelta(engine::Vector2(0, 40));
        Save(*data);
    }
    // Written after the latch, so a bar that has just paid out reads 0 and not full.
    if (engine::Text* progress = ShopWidgets::TextOf(bar, "progressText"))
        progress->SetText(engine::Format("{0}/{1}", data->MysticalBoxIntegral, threshold));
    ShopWidgets::Show(box, "DGoldBoxBtn", data->isCanFreeOpenGold == 0);
    ShopWidgets::Show(box, "FGoldBoxBtn", data->isCanFreeOpenGold == 1);
    engine::Transform* free = ShopWidgets::Under(box, "FGoldBoxBtn");
    engine::Transform* buy = ShopWidgets::Under(box, "DGoldBoxBtn");
    // The free button takes over the row that RefreshGoldBoxCount chose for the buy button.
    if (free && buy && data->isCanFreeOpenGold == 1) free->SetLocalPosition(buy->localPosition());
    // Has to come after the buttons are switched, because the pulse depends on whether the buy
    // button is active.
    RefreshBtnState();
}

// ---------------------------------------------------------------- rules panel

void ShopUI::OpenQuestionBtn(int tipsType) {
    engine::Transform* panel = PageChild("BoxRulesPanel");
    // The range check also protects names[tipsType - 1] below: 1 is the normal box, 2 the luxury
    // box and 3 the points.
    if (!panel || tipsType < 1 || tipsType > 3) return;
    const char* names[] = {"CommonTips", "HighTips", "IntegralTips"};
    for (int i = 0; i < 3; ++i) ShopWidgets::Show(panel, names[i], i + 1 == tipsType);
    // Remembered so that CloseQuestionBtn knows which of the three texts to shrink.
    QuestionTran = engine::Ref<engine::Transform>(panel->Find(names[tipsType - 1]));
    panel->gameObject()->SetActive(true);
    if (UIManager* hub = UIManager::Instance()) hub->UIPopup(QuestionTran.get());
}

void ShopUI::CloseQuestionBtn() {
    engine::Transform* question = QuestionTran.get();
    engine::Transform* panel = PageChild("BoxRulesPanel");
    // With no text remembered there is nothing to animate, so the panel is simply hidden.
    if (!question || !panel) {
        if (panel) panel->gameObject()->SetActive(false);
        return;
    }
    engine::Ref<engine::GameObject> target(panel->gameObject());
    // The panel stays active until the text has shrunk; hiding it at once would cut the animation
    // off.
    engine::Tweens::Scale(question, 0.0f, 0.3f).SetEase(engine::Ease::InBack).OnComplete([target] {
        if (target) target->SetActive(false);
    });
}

// ---------------------------------------------------------------- VIP section

void ShopUI::isShowVipUI() {
    engine::Transform* vip = SubscribeReward.get();
    const GameData* data = GameData::Instance();
    const GameConfig* config = Config();
    const IAPManager* store = IAPManager::instance.get().get();
    if (!vip || !data || !config) return;
    // Without a store the player counts as not subscribed. It also means that v guarantees store
    // is not null, which the subscriber branch relies on.
    const bool v = store && store->isVip;
    const int reward = config->订阅后钻石奖励;
    ShopWidgets::Show(vip, "Description", !v);
    engine::Transform* description = ShopWidgets::Under(vip, "Description");
    if (description && description->childCount() > 1) {
        // The children are taken by index: 0 is the no-ads tip, 1 the reward line. The template
        // has to create them in that order.
        description->GetChild(0)->gameObject()->SetActive(data->isBuyNoAdDiscount != 1);
        if (engine::Text* tip = ShopWidgets::TextOf(description->GetChild(1), "Text"))
            tip->SetText(engine::Format(ShopWidgets::Term(world(), "vip_tip2"), reward));
    }
    ShopWidgets::Show(vip, "DiamondGet", v);
    if (engine::Text* get = ShopWidgets::TextOf(vip, "DiamondGet/Text"))
        get->SetText(ShopWidgets::Term(world(), "diamond") + " x" + std::to_string(reward));
    ShopWidgets::Show(vip, "GetRewardBtn", v);
    ShopWidgets::Show(vip, "GoToSubscibeBtn", !v);
    if (v) {
        const bool open = VipClaimOpen(data->GetVipDiamondRewardTime, world().clock().Now());
        if (engine::Button* claim = ShopWidgets::ButtonOf(vip, "GetRewardBtn")) {
            claim->SetInteractable(open);
            // Indexes into BtnStateSprite as Template() fills it: 3 is the enabled button, 1 the
            // disabled one.
            const size_t sprite = open ? 3 : 1;
            if (auto* image = claim->gameObject()->GetComponent<engine::Image>(); image && sprite < BtnStateSprite.size())
                image->SetSprite(BtnStateSprite[sprite]);
        }
        if (engine::Text* price = ShopWidgets::TextOf(vip, "GetRewardBtn/PriceText"))
            price->SetText(ShopWidgets::Term(world(), open ? "getReward" : "received"));
        UIManager* hub = UIManager::Instance();
        MainUIButton* shopBtn = hub ? hub->ShopBtn.get() : nullptr;
        auto* claimTips = ShopWidgets::Under(vip, "GetRewardBtn") ? ShopWidgets::Under(vip, "GetRewardBtn")->gameObject()->GetComponent<MainUIButton>()
                                                     : nullptr;
        // The hub's shop button and the claim button carry the same hint, switched on and off
        // together. Either may be missing and is then skipped.
        for (MainUIButton* button : {shopBtn, claimTips}) {
            if (!button) continue;
            if (open)
                button->ShowTipsEffect();
            else
                button->HideTipsEffect();
        }
        if (store->isCancelled() && store->info) {
            ShopWidgets::Show(vip, "SubscribeCountdownText", true);
            const engine::DateTime expiry =
                Utility::ServerTimeToLocalTime(static_cast<uint32_t>(store->info->expireDate));
            if (engine::Text* text = SubscribeCountdownText.get())
                text->SetText(engine::Format(ShopWidgets::Term(world(), "vip_expireDate"), expiry.Year(), expiry.Month(), expiry.Day()));
        }
        if (data->IsFirstResult != 1 && data->IsShopVipGuide == 1) Invoke("DelayLayoutVipGuideMask", 0.1f);
    }
    // The config switch has the last word: unless it is 1 the whole section is hidden, whatever
    // was set up above.
    vip->gameObject()->SetActive(config->订阅开关 == 1);
}

void ShopUI::OnGetVipDiamondReward() {
    // Only opens the result page; this method itself changes neither the balance nor the claim
    // time.
    if (UIManager* hub = UIManager::Instance()) hub->OpenPurchaseResult(SubscribeCallBackPageType::GetSubscribeReward);
    if (engine::Transform* mask = PageChild("VipGuideMask"); mask && mask->gameObject()->activeSelf())
        EndVipGuideBtn();
}

void ShopUI::OnJumpSubscribeBtn() {
    UIManager* hub = UIManager::Instance();
    if (hub) hub->OpenVipPage();
    gameObject()->SetActive(false);
    if (hub) hub->HideTitle();
    FEventSDK::LogClickEvent("subscribeButton");
}

// Counterpart of OnJumpSubscribeBtn, which hid the page. The section is drawn again because isVip
// may have changed in the meantime.
void ShopUI::SubscibeCallback() {
    gameObject()->SetActive(true);
    isShowVipUI();
}

}  // namespace zandrove
