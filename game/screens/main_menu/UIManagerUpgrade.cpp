// The upgrade panel's side of the hub: the three tracks bought with coins, their texts, the
// bike-level rise that speed upgrades bring, and the coin top-up page for an unaffordable upgrade.

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/garage_shop/garage/GarageUi.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/log/Debug.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/LocalizationService.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/core/Util.h"
#include "game/core/Utility.h"
#include "game/garage_shop/levels_currency/BikeListUI.h"
#include "game/garage_shop/levels_currency/CoinSiteUI.h"
#include "engine/anim/ParticleSystem.h"
#include "game/race/GameManager.h"
#include "game/race/PlayerController.h"
#include "game/screens/hub/UIManager.h"
#include "game/services/FEventSDK.h"
#include "game/services/MorvaneSDK.h"
#include "game/services/SDKTool.h"
#include "platform/prefs/PlayerPrefs.h"

namespace zandrove {

namespace {

// One upgrade track: its level, its price in the LevelUp row, its button and its reports.
struct Track {
    // Pointers to members let one set of functions read and raise the level of whichever track it
    // is given.
    int GameData::*level;
    // Read from the row of the current level, so it is the cost of leaving that level. Zero or
    // less means the track can rise no further.
    int LevelUpEntity::*price;
    // Name of the button's child object under UpgradePanel; it is also the first part of the path
    // to the button's texts.
    const char* button;
    const char* label;  // the click and ad label
    const char* consumeSub;
    const char* consumeId;
    const char* consumeName;
    const char* reason;
    // Invoked by Rise before the level changes.
    engine::Event<> EventManager::*event;
    const char* userProperty;
    // The full handler, which checks the coins and pays again. The success step below skips
    // payment and must run just for an upgrade already paid for.
    void (UIManager::*retry)();
    void (UIManager::*success)();
    EnumUpgradeType type;     // the offer that names this track
    const char* adSubScene;   // the ad button's sub scene and reward name
    const char* adReward;
    const char* pulse[2];     // the texts that pulse on a rise (null: none)
    // Holds the latest flash sequence of this track's button on the hub.
    engine::Sequence UIManager::*flash;
};

// The values are matched to the fields by position, so a field added to or moved in Track must be
// changed in the same way in all three tables.
const Track kSpeed{&GameData::CurrentSpeedLevel,
                   &LevelUpEntity::speedLevelPrice,
                   "UpgradeSpeedBtn",
                   "speedLevelUp",
                   "升级速度等级",
                   "1201",
                   "速度等级",
                   "升级行驶速度金币消耗",
                   &EventManager::UpgradeSpeed,
                   "userSpeedLevel",
                   &UIManager::OnUpgradeFunction,
                   &UIManager::UpgradeSpeedSuccess,
                   EnumUpgradeType::speed,
                   "升级速度等级",
                   "时速等级",
                   {"SpeedText", nullptr},
                   &UIManager::speedSeq};
// Spending and ad reports use different wording for the same track, so consumeSub and adSubScene
// are separate fields and must not be merged.
const Track kCoin{&GameData::CurrentCoinBonusLevel,
                  &LevelUpEntity::coinLevelprice,
                  "UpgradeCoinBonusBtn",
                  "coinLevelUp",
                  "升级金币加成",
                  "1203",
                  "金币加成等级",
                  "升级金币加成金币消耗",
                  &EventManager::UpgradeGoldScale,
                  "userCoinLevel",
                  &UIManager::OnUpgradeCoinBonusBtn,
                  &UIManager::UpgradeCoinBonusSuccess,
                  EnumUpgradeType::coinAddition,
                  "升级金币收益等级",
                  "金币等级",
                  {"LevelText", "IncomeText"},
                  &UIManager::coinSeq};
// Pulses the same two text names as the coin track; each is searched under its own button.
const Track kVelocity{&GameData::CurrentVelocityLevel,
                      &LevelUpEntity::velocityPrice,
                      "UpgradeVelocityBtn",
                      "velLevelUp",
                      "升级加速度",
                      "1202",
                      "加速度等级",
                      "升级加速度金币消耗",
                      &EventManager::UpgradeAccelerate,
                      "userVelLevel",
                      &UIManager::OnUpgradeVelocityBtn,
                      &UIManager::UpgradeVelocitySuccess,
                      EnumUpgradeType::velocityChangeLerp,
                      "升级加速度等级",
                      "加速度等级",
                      {"LevelText", "IncomeText"},
                      &UIManager::velocitySeq};

// Null when the level has no LevelUp row, which callers must check before reading a price.
const LevelUpEntity* RowOf(const GameData& data, const Track& track) {
    return data.GetLevelUpById(data.*track.level);
}

// Raises the flag and then saves, in that order, for both the track rise and the later bike-level
// rise.
void SaveNow(GameData& data) {
    data.IsSaveData = true;
    data.SaveData();
}

engine::Text* TextUnder(const UIManager& hub, const Track& track, const char* child) {
    engine::GameObject* panel = hub.UpgradePanel.get();
    // Builds a path such as "UpgradeSpeedBtn/NeedCoinText". A missing panel, child or text
    // component gives null, so a button may lack any of these texts.
    engine::Transform* t =
        panel ? panel->transform()->Find(std::string(track.button) + "/" + child) : nullptr;
    return t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
}

// After an upgrade paid by an ad: the offer is used, the ad upgrades counted (and their cooldown
// started at the limit), then the track's success step and, for speed, the caller's callback.
void AdUpgradeEarned(UIManager& hub, GameData& data, const Track& track, const std::function<void()>& callback) {
    // Cleared before the success step, because the refresh that follows reads it and would
    // otherwise draw the used offer again. It also lets IsCanShowUpgradeAD consider a new offer.
    hub.curADType = EnumUpgradeType::none;
    FEventSDK::LogADCompletedEvent(track.label);
    data.AdUpgradeCount += 1;
    // Written at once, so the count towards the limit is kept in storage and not just in memory.
    data.WriteStored("AdUpgradeCount");
    const GameConfig* config = GameConfig::instance.get().get();
    // With a limit of 2, the second ad brings the count to 2 and starts the cooldown.
    // IsCanShowUpgradeAD then refuses further offers until ResetAdUpgradeCount puts the count back
    // to 0.
    if (config && data.AdUpgradeCount >= config->视频升级摩托次数) {
        data.LastUpgradeByADTime = static_cast<int>(Utility::GetNowTime());
        data.WriteStored("LastUpgradeByADTime");
        hub.Invoke("ResetAdUpgradeCount", static_cast<float>(config->视频升级摩托CD));
    }
    (hub.*track.success)();
    // The coin and velocity success steps refresh their own texts; the speed step does not. Speed
    // therefore goes on here in the order of OnUpgradeSpeedBtn: success, callback, refresh.
    if (track.type != EnumUpgradeType::speed) return;
    if (callback) callback();
    hub.RefreshUpgradeState(1);
}

// Spends the price (nothing while the forced guide makes speed free) and reports the spend. An
// unaffordable track plays its offered ad, or opens the top-up page for the missing coins, whose
// credit repeats the tap (`retry`). False when the upgrade does not go through now.
bool Pay(UIManager& hub, GameData& data, const Track& track, bool free, const std::function<void()>& callback,
         std::function<void()> retry) {
    const LevelUpEntity* row = RowOf(data, track);
    if (!row) return false;
    const int price = row->*track.price;
    // A track at its top ends here, before the click is logged and before any coin is touched.
    if (price <= 0) return false;
    FEventSDK::LogClickEvent(track.label);
    if (!free) {
        // Having exactly the price is enough. With 300 coins and a price of 500, the top-up page
        // is opened for the missing 200.
        if (data.coins < price) {
            if (hub.curADType == track.type) {
                FEventSDK::LogADEvent(track.label);
                if (MorvaneSDK* sdk = MorvaneSDK::Instance.get().get())
                    sdk->AdButtonClick("主页面", track.adSubScene, "数值", track.adReward, "1");
                // The video ends later, when the hub may be gone, so the callback holds a
                // reference it can test instead of a bare pointer.
                engine::Ref<UIManager> self(&hub);
                // A pointer that outlives this call is sound because the tracks are constants at
                // namespace level; a Track built on the stack could not be passed here.
                const Track* paid = &track;
                // GameData is fetched anew when the result arrives. A video that was not earned
                // changes nothing, so the offer stays on the button.
                SDKTool::rewardVideo(track.label, [self, paid, callback](bool earned) {
                    UIManager* h = self.get();
                    GameData* d = GameData::Instance();
                    if (earned && h && d) AdUpgradeEarned(*h, *d, *paid, callback);
                });
            } else if (CoinSiteUI* site = hub.OpenCoinSite(price - data.coins)) {
                // Registered with the hub as its owner. Moving is fine because each call of Pay
                // uses the retry at most once.
                site->OnUpgradeFunction.AddListener(&hub, std::move(retry));
            }
            // Also returned when an ad has just started: its upgrade comes later through
            // AdUpgradeEarned, and a success step run by the caller now would raise the level
            // twice.
            return false;
        }
        // The charge is passed as a negative change, so a price of 500 becomes -500. A free
        // upgrade skips it.
        hub.UpdateCoinsUI(-price, true);
    }
    const std::string text = std::to_string(price);
    if (MorvaneSDK* sdk = MorvaneSDK::Instance.get().get())
        sdk->currencyConsumeEvent("主界面", track.consumeSub, "coins", track.consumeId, track.consumeName,
                                  "等级", "1", text, text);
    FEventSDK::LogEvent("currency_out", EventProperties{{"currency_num", price},
                                                        {"currency_type", "coins"},
                                                        {"currency_reason", track.reason}});
    // True obliges the caller to run the track's success step; the level has not changed yet.
    return true;
}

// The top-up page's retry of a track: the hub's own handler.
std::function<void()> RetryOf(UIManager& hub, const Track& track) {
    // The page may call back after the hub has gone, so the handler is reached through a testable
    // reference. It goes through Pay again, which checks the coins afresh.
    engine::Ref<UIManager> self(&hub);
    void (UIManager::*retry)() = track.retry;
    return [self, retry] {
        if (UIManager* h = self.get()) (h->*retry)();
    };
}

// The rise's looks on the button: its texts pulse, its flash fades in and out and its effect plays.
void ShowRise(UIManager& hub, engine::Transform* button, const Track& track) {
    for (const char* name : track.pulse) {
        engine::Transform* text = name && button ? button->Find(name) : nullptr;
        if (!text) continue;
        // Back to normal size first, so that a quick second upgrade does not start its pulse from
        // a half-grown text. One pulse lasts half a second.
        text->SetLocalScale(engine::Vector3::one());
        engine::Tweens::Sequence(text)
            .Append(engine::Tweens::Scale(text, engine::Vector3(1.2f, 1.2f, 1.0f), 0.25f))
            .Append(engine::Tweens::Scale(text, engine::Vector3::one(), 0.25f));
    }
    // Without a flash image on the button this stores an empty sequence.
    hub.*track.flash = UIManager::FlashUpgradeFX(button);
}

// The success step of a track: the rise's effects and looks, then the level rises, the reports
// follow and it is saved.
void Rise(UIManager& hub, GameData& data, const Track& track) {
    hub.PlaySound(hub.upgradeSound);
    if (GameManager* session = GameManager::instance.get().get()) session->ShortVibration();
    // Sent before the level is raised further down, so a listener that reads the level during the
    // call sees the old one.
    if (EventManager* events = EventManager::Instance.get().get()) (events->*track.event).Invoke();
    engine::GameObject* panel = hub.UpgradePanel.get();
    ShowRise(hub, panel ? panel->transform()->Find(track.button) : nullptr, track);
    // The track is recognised by which level member it points to. Speed is the odd one out, since
    // it also drives the bike level.
    const bool speed = track.level == &GameData::CurrentSpeedLevel;
    if (speed) {
        // The jump effect of the race's gauge ends where it rests.
        if (engine::Transform* punched = hub.DOPunchUI.get()) {
            // The sequence is stopped before the position is set, or it could move the object
            // again. Only the height and depth return to 0, and clearing the reference keeps the
            // next rise from repeating this.
            hub.DOPunch.Pause();
            punched->SetLocalPosition(engine::Vector3(punched->localPosition().x, 0.0f, 0.0f));
            hub.DOPunchUI = {};
        }
        // The icon swings to -90 degrees in 0.15 seconds and then to 85 in 0.35.
        engine::Transform* icon = hub.UpgradeSpeedBtn ? hub.UpgradeSpeedBtn->Find("Icon/Image") : nullptr;
        if (icon)
            engine::Tweens::Sequence(icon)
                .Append(engine::Tweens::LocalRotate(icon, engine::Vector3(0, 0, -90.0f), 0.15f))
                .Append(engine::Tweens::LocalRotate(icon, engine::Vector3(0, 0, 85.0f), 0.35f));
        if (EventManager* events = EventManager::Instance.get().get()) events->UpgradeBikeSuccessed.Invoke();
    }
    // The one place where a track's level rises, whether it was paid for with coins, an ad or the
    // free guide.
    data.*track.level += 1;
    FEventSDK::LogUserInfo(track.userProperty, data.*track.level);
    // A speed report carries the bike level with the speed level beside it; the others carry their
    // own level and 0. The bike level here is the one before any rise that UpgradeSpeedSuccess
    // makes afterwards.
    FEventSDK::LogUpgradeEvent(track.label, data.CurrentLevel,
                               speed ? data.CurrentBikeLevel : data.*track.level,
                               speed ? data.CurrentSpeedLevel : 0);
    SaveNow(data);
}

void ShowTrack(UIManager& hub, const GameData& data, const Track& track, const std::string& num) {
    const LevelUpEntity* row = data.GetLevelUpById(data.*track.level);
    // A missing row is treated as price 0, so running past the end of the table also shows "MAX".
    const int price = row ? row->*track.price : 0;
    const bool speed = track.level == &GameData::CurrentSpeedLevel;
    // The speed button shows the bike's level, not the speed level: several speed upgrades can
    // pass before its "Lv." text changes.
    const int level = speed ? data.CurrentBikeLevel : data.*track.level;
    engine::Text* need = TextUnder(hub, track, "NeedCoinText");
    engine::Text* levelText = TextUnder(hub, track, "LevelText");
    if (price <= 0) {
        if (need) need->SetText("MAX");
        if (levelText) levelText->SetText("MAX");
        // A button at its top must not be tapped. TimingRefreshUpgradeBtnState leaves it that way,
        // as its branches for coins need a price above 0.
        if (engine::GameObject* panel = hub.UpgradePanel.get())
            if (engine::Transform* button = panel->transform()->Find(track.button))
                if (auto* click = button->gameObject()->GetComponent<engine::Button>())
                    click->SetInteractable(false);
    } else {
        // During the forced guide the speed price is replaced by the translated word for free,
        // matching the charge that Pay skips.
        const bool free = speed && hub._isFailedForce;
        if (need)
            need->SetText(
                free ? hub.world().Get<engine::LocalizationService>().terms().Translate("freeUpgrade")
                     : Util::ConvertLongToShowString(price));
        if (levelText) levelText->SetText("Lv." + std::to_string(level));
    }
    // The value text is written for a track at its top too, so the reached effect stays visible
    // beside "MAX".
    if (engine::Text* value = TextUnder(hub, track, "NumText")) value->SetText(num);
}

}  // namespace

CoinSiteUI* UIManager::OpenCoinSite(int needCoin) {
    // Null tells Pay that no page was opened, and then no retry is registered.
    if (!CoinSiteUIPrefab) return nullptr;
    // The page reads its coins on its first frame; they are set before it wakes.
    engine::GameObject* made = engine::Instantiate(CoinSiteUIPrefab, transform());
    CoinSiteUI* page = made ? made->GetComponent<CoinSiteUI>() : nullptr;
    if (page) page->needCoin = needCoin;
    return page;
}

int UIManager::needStageNum() const {
    const GameData* data = GameData::Instance();
    if (!data) return 0;
    // Adds the clicks of all bike levels up to and including the current one. With click counts 3
    // and 5, bike level 1 gives 3 and bike level 2 gives 8. Levels without a row add nothing.
    int sum = 0;
    for (int level = 1; level <= data->CurrentBikeLevel; ++level)
        if (const bikeLevelEntity* row = data->GetbikeLevelById(level)) sum += row->clickCount;
    return sum;
}

void UIManager::OnUpgradeSpeedBtn() { OnUpgradeSpeedBtn(nullptr); }

void UIManager::OnUpgradeSpeedBtn(std::function<void()> callback) {
    GameData* data = GameData::Instance();
    if (!data || !RowOf(*data, kSpeed)) return;
    const bool free = _isFailedForce;
    // The guide's key is written on the first free tap, before payment is handled.
    if (free && !platform::PlayerPrefs::HasKey("FunctionGuideForce"))
        platform::PlayerPrefs::SetInt("FunctionGuideForce", 1);
    // From the bike list page, the top-up's retry is the page's own upgrade.
    std::function<void()> retry = RetryOf(*this, kSpeed);
    // A callback marks a call from the bike list. The list is looked up when the retry runs, so if
    // the page has been closed by then nothing happens.
    if (callback) {
        engine::Ref<UIManager> self(this);
        retry = [self] {
            UIManager* h = self.get();
            BikeListUI* list = h ? h->GetComponentInChildren<BikeListUI>() : nullptr;
            if (list) list->OnClickUpgrade();
        };
    }
    // The callback goes two ways: an ad upgrade runs it later from AdUpgradeEarned, a direct one
    // runs it below. Pay returns false for the ad, so it does not run twice.
    if (Pay(*this, *data, kSpeed, free, callback, std::move(retry))) {
        UpgradeSpeedSuccess();
        if (callback) callback();
    }
    // Done after a refused payment as well, so that the button matches the coins and the offer at
    // this moment.
    RefreshUpgradeState(1);
}

void UIManager::OnUpgradeCoinBonusBtn() {
    GameData* data = GameData::Instance();
    // No refresh is needed here, because the success step makes its own.
    if (data && Pay(*this, *data, kCoin, false, nullptr, RetryOf(*this, kCoin))) UpgradeCoinBonusSuccess();
}

void UIManager::OnUpgradeVelocityBtn() {
    GameData* data = GameData::Instance();
    if (data && Pay(*this, *data, kVelocity, false, nullptr, RetryOf(*this, kVelocity))) UpgradeVelocitySuccess();
}

namespace {

// The level-up effect of the player's model, when it has one.
void PlayLevelUp() {
    PlayerController* player = PlayerController::instance.get().get();
    if (engine::ParticleSystem* effect = player ? player->LevelUpPS.get() : nullptr) effect->Play();
}

}  // namespace

engine::Sequence UIManager::FlashUpgradeFX(engine::Transform* button) {
    // Stays empty when the button or its flash image is missing; the second effect below is
    // independent of it.
    engine::Sequence flash;
    engine::Transform* fx = button ? button->Find("UpgradeFX1") : nullptr;
    if (auto* image = fx ? fx->gameObject()->GetComponent<engine::Image>() : nullptr) {
        engine::Color c = image->color();
        // Made transparent first, so that a flash cut off midway does not leave the new one
        // starting half visible. Up and down take 0.4 seconds each.
        c.a = 0.0f;
        image->SetColor(c);
        flash = engine::Tweens::Sequence(image);
        flash.Append(engine::Tweens::Fade(image, 1.0f, 0.4f)).Append(engine::Tweens::Fade(image, 0.0f, 0.4f));
    }
    if (engine::Transform* effect = button ? button->Find("UpgradeFX2") : nullptr) {
        // Switched on before its animator is asked to play, since a hidden object has nothing to
        // play.
        effect->gameObject()->SetActive(true);
        if (auto* animator = effect->gameObject()->GetComponent<engine::Animator>()) animator->Play("LevelUp_UI_FXShow", -1, 0.0f);
    }
    return flash;
}

void UIManager::UpgradeSpeedSuccess() {
    PlayLevelUp();
    GameData* data = GameData::Instance();
    if (!data || !UpgradePanel) return;
    // Raises and saves the speed level, so the check that follows works with the new value.
    Rise(*this, *data, kSpeed);
    // The bike-level check.
    if (data->CurrentSpeedLevel - 1 >= needStageNum()) {
        // The first speed level is 1, hence the subtraction above. With click counts 3 and 5,
        // speed level 4 lifts the bike to level 2 and speed level 9 meets the next threshold. The
        // minimum keeps it at the last level.
        data->CurrentBikeLevel = std::min(data->CurrentBikeLevel + 1, data->getBikeLevelCount());
        if (UpgradeBikeUIPrefab) engine::Instantiate(UpgradeBikeUIPrefab, transform());
        // The forced guide ends with the bike-level rise, not with the first tap, so speed
        // upgrades stay free until the bike has gone up.
        if (_isFailedForce) {
            _isFailedForce = false;
            platform::PlayerPrefs::SetInt("FunctionGuideForce", 1);
        }
        // Rise saved before the bike level and the guide flag changed, so a second save is needed.
        SaveNow(*data);
    }
    // Comes last because the bar is drawn from both the speed level and the bike level.
    RefreshLevleProgressState();
}

void UIManager::UpgradeCoinBonusSuccess() {
    PlayLevelUp();
    GameData* data = GameData::Instance();
    if (!data || !UpgradePanel) return;
    Rise(*this, *data, kCoin);
    // Type 2 redraws the coin and velocity tracks together and leaves the speed texts alone.
    RefreshUpgradeState(2);
}

void UIManager::UpgradeVelocitySuccess() {
    PlayLevelUp();
    GameData* data = GameData::Instance();
    if (!data || !UpgradePanel) return;
    Rise(*this, *data, kVelocity);
    RefreshUpgradeState(2);
}

// After a change of language: the upgrade buttons' texts and states again.
void UIManager::RefreshUpgradeBtnState() { RefreshUpgradeState(0); }

// Type 0 redraws all three tracks, 1 just speed, and 2 coins and velocity. Another value writes no
// texts but still updates the buttons' looks.
void UIManager::RefreshUpgradeState(int type) {
    const GameData* data = GameData::Instance();
    if (!data || !UpgradePanel) return;
    // The cast drops the fraction, so a top speed of 87.9 is shown as 87Km/H.
    if (type == 0 || type == 1)
        ShowTrack(*this, *data, kSpeed, std::to_string(static_cast<int>(data->GetMaxSpeed())) + "Km/H");
    if (type == 0 || type == 2) {
        // The coin effect is a factor: 1.5 is shown as 150%, and a missing row counts as the plain
        // 100%. The velocity figure below is already a percentage and is not scaled.
        const LevelUpEntity* coin = data->GetLevelUpById(data->CurrentCoinBonusLevel);
        ShowTrack(*this, *data, kCoin, engine::ToString(coin ? coin->coinEffect * 100.0f : 100.0f) + "%");
        const LevelUpEntity* velocity = data->GetLevelUpById(data->CurrentVelocityLevel);
        ShowTrack(*this, *data, kVelocity, std::to_string(velocity ? velocity->velocityDesc : 0) + "%");
    }
    // ShowTrack writes texts; colours, backgrounds and the ad label depend on coins and the offer
    // and are set by this call.
    TimingRefreshUpgradeBtnState();
}

// ---------------------------------------------------------------- the upgrade ad offer

namespace {

struct Offer {
    EnumUpgradeType type;
    const Track* track;
};
// Lists what can be offered for an ad. Each type must equal the one in its track, because Pay
// compares the track's type with curADType.
const Offer kOffers[] = {{EnumUpgradeType::speed, &kSpeed},
                         {EnumUpgradeType::coinAddition, &kCoin},
                         {EnumUpgradeType::velocityChangeLerp, &kVelocity}};

// A track at its top or without a row is not short of coins, so it is never offered. Coins equal
// to the price are enough.
bool Unaffordable(const GameData& data, const Track& track) {
    const LevelUpEntity* row = RowOf(data, track);
    return row && row->*track.price > 0 && data.coins < row->*track.price;
}

int AdUpgradeLimit() {
    const GameConfig* config = GameConfig::instance.get().get();
    // Without a config the limit falls back to 2 ad upgrades.
    return config ? config->视频升级摩托次数 : 2;
}

}  // namespace

bool UIManager::IsCanShowUpgradeAD() const {
    const GameData* data = GameData::Instance();
    // A standing offer blocks a new one, as do the start cooldown and a used-up ad count. Past
    // these, one unaffordable track is enough.
    if (!data || curADType != EnumUpgradeType::none || isInStartCD ||
        data->AdUpgradeCount >= AdUpgradeLimit())
        return false;
    for (const Offer& offer : kOffers)
        if (Unaffordable(*data, *offer.track)) return true;
    return false;
}

void UIManager::RandomShowUpgradeAD() {
    const GameData* data = GameData::Instance();
    if (!data) return;
    std::vector<const Offer*> open;
    for (const Offer& offer : kOffers)
        if (Unaffordable(*data, *offer.track)) open.push_back(&offer);
    if (open.empty()) return;
    // Relies on Range leaving out its upper bound: with two open tracks it draws 0 or 1, and
    // drawing 2 would read past the end.
    const Offer* drawn = open[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(open.size())))];
    // This alone makes the offer; the next button refresh reads it and shows the ad label.
    curADType = drawn->type;
    FEventSDK::LogLoadAdViewEvent(drawn->track->label);
}

void UIManager::CheckUpgradeAD() {
    // IsCanShowUpgradeAD has found an unaffordable track by now, so the draw below has something
    // to choose from. Setting the flag afterwards limits a round to one offer.
    if (!isCanShowADInThisRound || isShowedAdInThisRound || !IsCanShowUpgradeAD()) return;
    engine::Debug::Log("S");
    RandomShowUpgradeAD();
    isShowedAdInThisRound = true;
}

void UIManager::ResetAdUpgradeCount() {
    if (GameData* data = GameData::Instance()) {
        // Called by name when the ad cooldown ends. The zero is stored too, so the old count does
        // not return from storage.
        data->AdUpgradeCount = 0;
        data->WriteStored("AdUpgradeCount");
    }
}

// ---------------------------------------------------------------- the state refresh

namespace {

struct TrackLook {
    const Track* track;
    EnumUpgradeType type;
    // Used both to ask whether the sweep is running and to start it, so it must be the exact
    // method name.
    const char* sweep;  // the light sweep's repeating call
    engine::Ref<engine::Transform> UIManager::*light;
    engine::SpritePtr UIManager::*background;
};

// The order matters, since the refresh walks this table and stops at a track without a level row.
// Speed has a background of its own; the other two share one.
const TrackLook kLooks[] = {
    {&kSpeed, EnumUpgradeType::speed, "Speed_mask_lightEffect", &UIManager::Speed_mask_light,
     &UIManager::UpgradeShallowGreenBGSprite},
    {&kCoin, EnumUpgradeType::coinAddition, "CoinBonus_mask_lightEffect", &UIManager::CoinBonus_mask_light,
     &UIManager::UpgradeGreenBGSprite},
    {&kVelocity, EnumUpgradeType::velocityChangeLerp, "Velocity_mask_lightEffect", &UIManager::Velocity_mask_light,
     &UIManager::UpgradeGreenBGSprite},
};

// Price colour for a track the player cannot afford, equal to 235, 100, 85 on a scale of 255.
const engine::Color kShortRed(0.92156863f, 0.39215687f, 0.33333334f, 1.0f);

void PlayArrows(engine::Transform* button, const char* state) {
    engine::Transform* arrows = button ? button->Find("Arrows") : nullptr;
    // A hidden menu's arrows have nothing to play.
    auto* animator = arrows ? arrows->gameObject()->GetComponent<engine::Animator>() : nullptr;
    if (animator && animator->isActiveAndEnabled()) animator->Play(state);
}

}  // namespace

void UIManager::TimingRefreshUpgradeBtnState() {
    GameData* data = GameData::Instance();
    engine::GameObject* panel = UpgradePanel.get();
    // While the function guide is open nothing is redrawn, so the free price text and colour that
    // UpgradeGuide wrote are not overwritten.
    if (!data || !panel || FunctionGuidePanel) return;
    // Worked out afresh on each pass for UpgradeBtnAnima, so they describe the coins as of the
    // latest pass.
    isBtnEnough1 = isBtnEnough2 = isBtnEnough3 = false;
    const MorvaneSDK* sdk = MorvaneSDK::Instance.get().get();
    const GameManager* session = GameManager::instance.get().get();
    for (const TrackLook& look : kLooks) {
        const Track& track = *look.track;
        // This runs every second, so without the test each pass would start one more sweep timer.
        if (!IsInvoking(look.sweep)) InvokeRepeating(look.sweep, 0.0f, 3.0f);
        const LevelUpEntity* row = RowOf(*data, track);
        // A missing row ends the pass and leaves this and the later tracks as they were; a missing
        // button just skips its own track.
        if (!row) break;
        engine::Transform* button = panel->transform()->Find(track.button);
        if (!button) continue;
        const int price = row->*track.price;
        const bool speed = look.type == EnumUpgradeType::speed;
        // Selects the flag that AnimateUpgradeButtonArrows reads later to decide whether this
        // button's arrows play.
        bool* arrows = speed ? &isSpeedArrowsBtn : look.type == EnumUpgradeType::coinAddition ? &isCoinBonusArrowsBtn
                                                                                              : &isVelocityArrowsBtn;
        engine::Transform* light = (this->*look.light).get();
        // An offer is drawn only while an ad is ready. During the forced guide speed is free, so
        // its offer gives way to the normal look.
        const bool offered = curADType == look.type && sdk && sdk->isReadyValue && !(speed && _isFailedForce);
        if (offered) {
            // Must be read before the label is shown below; it tells a newly appeared offer from
            // one already on screen.
            const bool wasShown = GarageUi::Shown(button->Find("AdTryLabel"));
            GarageUi::Show(light, true);
            GarageUi::SetSprite(button, "", UpgradeYellowBGSprite);
            GarageUi::Show(button, "AdTryLabel", true);
            GarageUi::SetTerm(button, "AdTryLabel", "adTryUpgrade");
            GarageUi::Show(button, "NeedCoinText", false);
            GarageUi::SetInteractable(button, "", true);
            *arrows = true;
            // Counts an exposure once, when the label first appears on a visible menu. Repeated
            // tutorials and passes started by TimingRefreshUpgradeBtn are not reported.
            if (!wasShown && MainUI && MainUI->activeSelf() && !(session && session->isReapeatTutorial) && !isTimingRefresh) {
                if (MorvaneSDK* ads = MorvaneSDK::Instance.get().get())
                    ads->AdButtonExpose("主界面", track.adSubScene, "数值", track.adReward, "1");
                FEventSDK::LogADExposeEvent(track.label);
            }
        } else if (price > 0 && (data->coins >= price || (speed && _isFailedForce))) {
            GarageUi::Show(light, true);
            GarageUi::SetSprite(button, "", this->*look.background);
            GarageUi::Show(button, "NeedCoinText", true);
            GarageUi::SetColor(button, "NeedCoinText", engine::Color(1, 1, 1, 1));
            GarageUi::Show(button, "AdTryLabel", false);
            GarageUi::SetInteractable(button, "", true);
            *arrows = true;
            // Flags 2 and 3 mean that velocity and coins can be bought with the present coins.
            if (look.type == EnumUpgradeType::velocityChangeLerp) isBtnEnough2 = true;
            if (look.type == EnumUpgradeType::coinAddition) isBtnEnough3 = true;
        } else if (price > 0) {
            GarageUi::Show(light, false);
            GarageUi::SetSprite(button, "", this->*look.background);
            GarageUi::Show(button, "NeedCoinText", true);
            GarageUi::SetColor(button, "NeedCoinText", kShortRed);
            GarageUi::Show(button, "AdTryLabel", false);
            *arrows = false;
            PlayArrows(button, "UpgradeButtonArrowIdle");
            // The offer can get here only when its ad is not ready. Dropping it lets
            // IsCanShowUpgradeAD allow another one.
            if (curADType == look.type) curADType = EnumUpgradeType::none;
            // Opposite in sense to flags 2 and 3: it is set when speed is too expensive, which is
            // when UpgradeBtnAnima points to the other buttons.
            if (speed) isBtnEnough1 = true;
        }
    }
    // The timed mark lasts for one pass, so the next ordinary refresh reports exposures again.
    isTimingRefresh = false;
}

void UIManager::TimingRefreshUpgradeBtn() {
    // Must be set before the pass, which reads it and clears it at the end.
    isTimingRefresh = true;
    TimingRefreshUpgradeBtnState();
}

void UIManager::UpgradeBtnAnima() {
    engine::GameObject* panel = UpgradePanel.get();
    // Wiggles the other buttons just when speed is out of reach and they are affordable.
    if (!isBtnEnough1 || !panel) return;
    float delay = 0.5f;
    if (isBtnEnough2) {
        UIRotateEffect(panel->transform()->Find("UpgradeVelocityBtn"), 0.5f);
        // Velocity waits 0.5 seconds and moves for 0.45, ending at 0.95; coins follow half a
        // second later at 1.45. If velocity is skipped, coins start at 0.5.
        delay = 1.45f;
    }
    if (isBtnEnough3) UIRotateEffect(panel->transform()->Find("UpgradeCoinBonusBtn"), delay);
}

void UIManager::UIRotateEffect(engine::Transform* ui, float delay) {
    if (!ui) return;
    engine::Sequence wiggle = engine::Tweens::Sequence(ui);
    // Three turns of 0.15 seconds each, the last one back to 0 so that the button ends up
    // straight.
    wiggle.AppendInterval(delay)
        .Append(engine::Tweens::LocalRotate(ui, engine::Vector3(0, 0, 2.5f), 0.15f))
        .Append(engine::Tweens::LocalRotate(ui, engine::Vector3(0, 0, -2.5f), 0.15f))
        .Append(engine::Tweens::LocalRotate(ui, engine::Vector3(0, 0, 0), 0.15f));
}

void UIManager::AnimateUpgradePanel() { StartCoroutine(AnimateUpgradeButtonArrows()); }

engine::Routine UIManager::AnimateUpgradeButtonArrows() {
    co_await engine::WaitForSeconds(1.5f);
    engine::GameObject* panel = UpgradePanel.get();
    if (isSpeedArrowsBtn && UpgradeSpeedBtn) PlayArrows(UpgradeSpeedBtn.get(), "UpgradeButtonArrows");
    co_await engine::WaitForSeconds(0.12f);
    // Fetched again after each wait, because the panel may have been destroyed while the routine
    // slept. The arrow flags are also read after the wait and so reflect the latest refresh.
    panel = UpgradePanel.get();
    if (isVelocityArrowsBtn && panel) PlayArrows(panel->transform()->Find("UpgradeVelocityBtn"), "UpgradeButtonArrows");
    co_await engine::WaitForSeconds(0.12f);
    panel = UpgradePanel.get();
    if (isCoinBonusArrowsBtn && panel) PlayArrows(panel->transform()->Find("UpgradeCoinBonusBtn"), "UpgradeButtonArrows");
}

// ---------------------------------------------------------------- the bike-level bar

void UIManager::ShowBikeLevelBar(engine::Transform* button, bool animateNewest) {
    const GameData* data = GameData::Instance();
    const bikeLevelEntity* row = data ? data->GetbikeLevelById(data->CurrentBikeLevel) : nullptr;
    if (!button || !row) return;
    const int c = row->clickCount;
    const bool last = data->CurrentBikeLevel == data->getBikeLevelCount();
    // On the last bike level one background segment fewer is shown.
    const int L = last ? 1 : 0;
    // The sum includes the current level's own clicks, which is why c is added back in the filling
    // test below.
    const int N = needStageNum();
    const int S = data->CurrentSpeedLevel;
    // At most ten segments are handled, even if the button has more children.
    if (engine::Transform* bg = button->Find("LevleBgProgress"))
        for (int i = 0; i < bg->childCount() && i < 10; ++i) bg->GetChild(i)->gameObject()->SetActive(i < c - L);
    engine::Transform* bar = button->Find("LevleProgress");
    if (!bar) return;
    for (int i = 0; i < bar->childCount() && i < 10; ++i) {
        engine::Transform* segment = bar->GetChild(i);
        segment->gameObject()->SetActive(i < c);
        if (i >= c) continue;
        // With click counts 3 and 5, bike level 2 and speed level 6, this is i < 6 + 5 - 8 - 1, so
        // segments 0 and 1 are filled. At speed level 4, when that level begins, none are.
        const bool filled = i < S + c - N - 1;
        if (auto* image = segment->gameObject()->GetComponent<engine::Image>()) {
            engine::Color colour = image->color();
            // An unfilled segment stays active but transparent, so it keeps its place in the bar.
            colour.a = filled ? 1.0f : 0.0f;
            image->SetColor(colour);
        }
        if (!filled || !animateNewest) continue;
        engine::Debug::Log(std::string(segment->gameObject()->name()));
        // The index of the last filled segment, 1 in the example above. It alone grows from zero
        // width in half a second.
        if (i == S + c - N - 2) {
            segment->SetLocalScale(engine::Vector3(0, 1, 1));
            engine::Tweens::Scale(segment, 1.0f, 0.5f);
        }
    }
    // The bar's own image counts among its images: the last child is the one hidden at the top.
    if (last && bar->childCount() > 0) bar->GetChild(bar->childCount() - 1)->gameObject()->SetActive(false);
}

void UIManager::RefreshLevleProgressState() { ShowBikeLevelBar(UpgradeSpeedBtn.get(), true); }

// ---------------------------------------------------------------- the guides

void UIManager::UpgradeGuide0(EnumViewType /*view*/) {
    FunctionGuide(UpgradeSpeedBtn.get(), false);
    // Removes itself after its first run, so the guide opens once per registration.
    if (EventManager* events = EventManager::Instance.get().get())
        events->UIStartAnimationPlayCompleted.RemoveListener(this, &UIManager::UpgradeGuide0);
}

void UIManager::UpgradeGuide(EnumViewType /*view*/) {
    engine::Transform* speed = UpgradeSpeedBtn.get();
    if (engine::Transform* price = speed ? speed->Find("NeedCoinText") : nullptr)
        if (auto* text = price->gameObject()->GetComponent<engine::Text>()) {
            // Written directly because the regular refresh does not touch the button while the
            // guide panel is open.
            text->SetText(world().Get<engine::LocalizationService>().terms().Translate("freeUpgrade"));
            text->SetColor(engine::Color(1, 1, 1, 1));
        }
    FunctionGuide(speed, true);
    if (EventManager* events = EventManager::Instance.get().get())
        events->UIStartAnimationPlayCompleted.RemoveListener(this, &UIManager::UpgradeGuide);
    const GameData* data = GameData::Instance();
    const GameManager* session = GameManager::instance.get().get();
    // Stays false when there is no session or no race record, and the report then carries failType
    // 0.
    const bool stuck = session && session->CompeRecord && session->CompeRecord->isOnStuckPointDeath;
    FEventSDK::LogEvent("constraintUpgrade", EventProperties{{"failType", stuck ? 1 : 0},
                                                             {"speedLevel", data ? data->CurrentSpeedLevel : 0},
                                                             {"currentLevel", data ? data->CurrentLevel : 0},
                                                             {"bikeLevel", data ? data->CurrentBikeLevel : 0}});
}

void UIManager::OnShopSkinTest() {
    OnShopUI();
    // Done after the shop has been opened, and skipped when the hub has no main menu object.
    if (MainUI) GarageUi::Show(MainUI->transform(), "skinMask", false);
}

void UIManager::InvokeTimingRefreshUpgradeBtnState() {
    // The test keeps a second call from doubling the timer. It ticks once a second, starting at
    // once, and does not set the timed mark, so an offer that appears on a tick is reported.
    if (!IsInvoking("TimingRefreshUpgradeBtnState")) InvokeRepeating("TimingRefreshUpgradeBtnState", 0.0f, 1.0f);
}

}  // namespace zandrove
