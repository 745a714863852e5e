// The upgrade panel's side of the hub: the three tracks bought with coins, their texts, the
// bike-level rise that speed upgrades bring, and the coin top-up page for an unaffordable upgrade.

#include <cmath>
#include <string>
#include <vector>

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
#include "game/garage_shop/levels_currency/CoinSiteUI.h"
#include "game/race/GameManager.h"
#include "game/screens/hub/UIManager.h"
#include "game/services/FEventSDK.h"
#include "game/services/MorvaneSDK.h"
#include "platform/prefs/PlayerPrefs.h"

namespace zandrove {

namespace {

// One upgrade track: its level, its price in the LevelUp row, its button and its reports.
struct Track {
    int GameData::*level;
    int LevelUpEntity::*price;
    const char* button;
    const char* label;  // the click and ad label
    const char* consumeSub;
    const char* consumeId;
    const char* consumeName;
    const char* reason;
    engine::Event<> EventManager::*event;
    const char* userProperty;
    void (UIManager::*retry)();
    void (UIManager::*success)();
};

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
                   &UIManager::UpgradeSpeedSuccess};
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
                  &UIManager::UpgradeCoinBonusSuccess};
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
                      &UIManager::UpgradeVelocitySuccess};

const LevelUpEntity* RowOf(const GameData& data, const Track& track) {
    return data.GetLevelUpById(data.*track.level);
}

void SaveNow(GameData& data) {
    data.IsSaveData = true;
    data.SaveData();
}

engine::Text* TextUnder(const UIManager& hub, const Track& track, const char* child) {
    engine::GameObject* panel = hub.UpgradePanel.get();
    engine::Transform* t =
        panel ? panel->transform()->Find(std::string(track.button) + "/" + child) : nullptr;
    return t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
}

// Spends the price (nothing while the forced guide makes speed free) and reports the spend, or
// opens the top-up page for the missing coins. False when the upgrade does not go through now.
bool Pay(UIManager& hub, GameData& data, const Track& track, bool free) {
    const LevelUpEntity* row = RowOf(data, track);
    if (!row) return false;
    const int price = row->*track.price;
    if (price <= 0) return false;
    FEventSDK::LogClickEvent(track.label);
    if (!free) {
        if (data.coins < price) {
            if (CoinSiteUI* site = hub.OpenCoinSite(price - data.coins)) {
                engine::Ref<UIManager> self(&hub);
                void (UIManager::*retry)() = track.retry;
                site->OnUpgradeFunction.AddListener(&hub, [self, retry] {
                    if (UIManager* h = self.get()) (h->*retry)();
                });
            }
            return false;
        }
        hub.UpdateCoinsUI(-price, true);
    }
    const std::string text = std::to_string(price);
    if (MorvaneSDK* sdk = MorvaneSDK::Instance.get().get())
        sdk->currencyConsumeEvent("主界面", track.consumeSub, "coins", track.consumeId, track.consumeName,
                                  "等级", "1", text, text);
    FEventSDK::LogEvent("currency_out", EventProperties{{"currency_num", price},
                                                        {"currency_type", "coins"},
                                                        {"currency_reason", track.reason}});
    return true;
}

// The level rises, the track's event and reports follow, and it is saved.
void Rise(UIManager& hub, GameData& data, const Track& track) {
    hub.PlaySound(hub.upgradeSound);
    if (GameManager* session = GameManager::instance.get().get()) session->ShortVibration();
    if (EventManager* events = EventManager::Instance.get().get()) (events->*track.event).Invoke();
    data.*track.level += 1;
    FEventSDK::LogUserInfo(track.userProperty, data.*track.level);
    const bool speed = track.level == &GameData::CurrentSpeedLevel;
    FEventSDK::LogUpgradeEvent(track.label, data.CurrentLevel,
                               speed ? data.CurrentBikeLevel : data.*track.level,
                               speed ? data.CurrentSpeedLevel : 0);
    SaveNow(data);
}

void ShowTrack(UIManager& hub, const GameData& data, const Track& track, const std::string& num) {
    const LevelUpEntity* row = data.GetLevelUpById(data.*track.level);
    const int price = row ? row->*track.price : 0;
    const bool speed = track.level == &GameData::CurrentSpeedLevel;
    const int level = speed ? data.CurrentBikeLevel : data.*track.level;
    engine::Text* need = TextUnder(hub, track, "NeedCoinText");
    engine::Text* levelText = TextUnder(hub, track, "LevelText");
    if (price <= 0) {
        if (need) need->SetText("MAX");
        if (levelText) levelText->SetText("MAX");
        if (engine::GameObject* panel = hub.UpgradePanel.get())
            if (engine::Transform* button = panel->transform()->Find(track.button))
                if (auto* click = button->gameObject()->GetComponent<engine::Button>())
                    click->SetInteractable(false);
    } else {
        const bool free = speed && hub._isFailedForce;
        if (need)
            need->SetText(
                free ? hub.world().Get<engine::LocalizationService>().terms().Translate("freeUpgrade")
                     : Util::ConvertLongToShowString(price));
        if (levelText) levelText->SetText("Lv." + std::to_string(level));
    }
    if (engine::Text* value = TextUnder(hub, track, "NumText")) value->SetText(num);
}

}  // namespace

CoinSiteUI* UIManager::OpenCoinSite(int needCoin) {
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
    int sum = 0;
    for (int level = 1; level <= data->CurrentBikeLevel; ++level)
        if (const bikeLevelEntity* row = data->GetbikeLevelById(level)) sum += row->clickCount;
    return sum;
}

void UIManager::OnUpgradeSpeedBtn() {
    GameData* data = GameData::Instance();
    if (!data) return;
    const bool free = _isFailedForce;
    if (free && !platform::PlayerPrefs::HasKey("FunctionGuideForce"))
        platform::PlayerPrefs::SetInt("FunctionGuideForce", 1);
    if (Pay(*this, *data, kSpeed, free)) UpgradeSpeedSuccess();
    RefreshUpgradeState(1);
}

void UIManager::OnUpgradeCoinBonusBtn() {
    GameData* data = GameData::Instance();
    if (data && Pay(*this, *data, kCoin, false)) UpgradeCoinBonusSuccess();
}

void UIManager::OnUpgradeVelocityBtn() {
    GameData* data = GameData::Instance();
    if (data && Pay(*this, *data, kVelocity, false)) UpgradeVelocitySuccess();
}

void UIManager::UpgradeSpeedSuccess() {
    GameData* data = GameData::Instance();
    if (!data || !UpgradePanel) return;
    Rise(*this, *data, kSpeed);
    if (EventManager* events = EventManager::Instance.get().get()) events->UpgradeBikeSuccessed.Invoke();
    // The bike-level check.
    if (data->CurrentSpeedLevel - 1 >= needStageNum()) {
        data->CurrentBikeLevel = std::min(data->CurrentBikeLevel + 1, data->getBikeLevelCount());
        if (_isFailedForce) {
            _isFailedForce = false;
            platform::PlayerPrefs::SetInt("FunctionGuideForce", 1);
        }
        SaveNow(*data);
    }
}

void UIManager::UpgradeCoinBonusSuccess() {
    GameData* data = GameData::Instance();
    if (!data || !UpgradePanel) return;
    Rise(*this, *data, kCoin);
    RefreshUpgradeState(2);
}

void UIManager::UpgradeVelocitySuccess() {
    GameData* data = GameData::Instance();
    if (!data || !UpgradePanel) return;
    Rise(*this, *data, kVelocity);
    RefreshUpgradeState(2);
}

// After a change of language: the upgrade buttons' texts and states again.
void UIManager::RefreshUpgradeBtnState() { RefreshUpgradeState(0); }

void UIManager::RefreshUpgradeState(int type) {
    const GameData* data = GameData::Instance();
    if (!data || !UpgradePanel) return;
    if (type == 0 || type == 1)
        ShowTrack(*this, *data, kSpeed, std::to_string(static_cast<int>(data->GetMaxSpeed())) + "Km/H");
    if (type == 0 || type == 2) {
        const LevelUpEntity* coin = data->GetLevelUpById(data->CurrentCoinBonusLevel);
        ShowTrack(*this, *data, kCoin, engine::ToString(coin ? coin->coinEffect * 100.0f : 100.0f) + "%");
        const LevelUpEntity* velocity = data->GetLevelUpById(data->CurrentVelocityLevel);
        ShowTrack(*this, *data, kVelocity, std::to_string(velocity ? velocity->velocityDesc : 0) + "%");
    }
}

// ---------------------------------------------------------------- the upgrade ad offer

namespace {

struct Offer {
    EnumUpgradeType type;
    const Track* track;
};
const Offer kOffers[] = {{EnumUpgradeType::speed, &kSpeed},
                         {EnumUpgradeType::coinAddition, &kCoin},
                         {EnumUpgradeType::velocityChangeLerp, &kVelocity}};

bool Unaffordable(const GameData& data, const Track& track) {
    const LevelUpEntity* row = RowOf(data, track);
    return row && row->*track.price > 0 && data.coins < row->*track.price;
}

int AdUpgradeLimit() {
    const GameConfig* config = GameConfig::instance.get().get();
    return config ? config->视频升级摩托次数 : 2;
}

}  // namespace

bool UIManager::IsCanShowUpgradeAD() const {
    const GameData* data = GameData::Instance();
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
    const Offer* drawn = open[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(open.size())))];
    curADType = drawn->type;
    FEventSDK::LogLoadAdViewEvent(drawn->track->label);
}

void UIManager::CheckUpgradeAD() {
    if (!isCanShowADInThisRound || isShowedAdInThisRound || !IsCanShowUpgradeAD()) return;
    engine::Debug::Log("S");
    RandomShowUpgradeAD();
    isShowedAdInThisRound = true;
}

void UIManager::ResetAdUpgradeCount() {
    if (GameData* data = GameData::Instance()) {
        data->AdUpgradeCount = 0;
        data->WriteStored("AdUpgradeCount");
    }
}

void UIManager::TimingRefreshUpgradeBtnState() { RefreshUpgradeState(0); }

void UIManager::InvokeTimingRefreshUpgradeBtnState() {
    if (!IsInvoking("TimingRefreshUpgradeBtnState")) InvokeRepeating("TimingRefreshUpgradeBtnState", 0.0f, 1.0f);
}

}  // namespace zandrove
