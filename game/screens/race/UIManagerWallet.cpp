// The wallet rule, the rolling currency displays, the credits with a fly effect and their reports,
// and the fly effects themselves.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/anim/AudioSource.h"
#include "engine/assets/MissingAssets.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/core/Util.h"
#include "game/race/GameManager.h"
#include "game/screens/hub/PopBoxManager.h"
#include "game/screens/hub/UIManager.h"
#include "game/screens/race/UIFlyEffects.h"
#include "game/services/FEventSDK.h"
#include "game/services/MorvaneSDK.h"

namespace zandrove {

namespace {

// Changes the player's coins and diamonds and animates the result. UpdateCoinsUI and
// UpdateDiamondUI write the new total to GameData at once, then start a repeating roll that moves
// the shown number towards it and pulses the text on the way; the display lags, the stored total
// does not. Both rolls step through one lerpValue, which StartRoll sets back to 0. The Velkor
// methods join such a credit with a fly effect and a report, and MakeEffect builds the effects as
// children of the hub.
constexpr float kRollDelay = 1.0f;
constexpr float kRollRate = 0.1f;
constexpr float kRollStep = 0.3f;
constexpr float kCoinPulseRate = 0.1f;
constexpr float kDiamondPulseRate = 0.08f;
constexpr float kPulseScale = 1.2f;

// A level with no row counts as a bonus of 1, which leaves amounts unchanged.
float CoinBonus(const GameData& data) {
    const LevelUpEntity* bonus = data.GetLevelUpById(data.CurrentCoinBonusLevel);
    return bonus ? bonus->coinEffect : 1.0f;
}

void Show(const engine::Ref<engine::GameObject>& display) {
    if (engine::GameObject* go = display.get())
        if (!go->activeSelf()) go->SetActive(true);
}

bool Shown(const engine::Ref<engine::GameObject>& page) {
    const engine::GameObject* go = page.get();
    return go && go->activeInHierarchy();
}

void SetText(const engine::Ref<engine::Text>& text, int value) {
    if (engine::Text* label = text.get()) label->SetText(Util::ConvertLongToShowString(value));
}

// One roll step of a display: 30 % more of the way from the shown number to the total. True when
// the text did not change (the roll has nothing more to show).
struct RollStep {
    bool unchanged;
    bool arrived;
};

RollStep Roll(float& lerpValue, int& shown, int total, std::string& lastText,
              const engine::Ref<engine::Text>& text) {
    // The factor grows by 0.3 a step and applies to what is left of the gap. From 0 to 1000 the
    // display goes 300, 720, 972, 1000: at the fourth step the factor is capped at 1 and the gap
    // closes.
    lerpValue += kRollStep;
    const float t = std::clamp(lerpValue, 0.0f, 1.0f);
    shown = static_cast<int>(static_cast<float>(shown) + static_cast<float>(total - shown) * t);
    const std::string now = Util::ConvertLongToShowString(shown);
    if (engine::Text* label = text.get()) label->SetText(now);
    // Two numbers may format to the same text, so an unchanged text alone does not end the roll;
    // arrived has to be true as well.
    if (now == lastText) {
        // Compared as floats because the step above works in floats: a total of 16,777,217 is only
        // reached as 16,777,216, and a whole-number test would never call that arrived.
        const bool arrived = engine::Mathf::Round(static_cast<float>(shown)) ==
                             engine::Mathf::Round(static_cast<float>(total));
        return {true, arrived};
    }
    lastText = now;
    return {false, false};
}

void Pulse(const engine::Ref<engine::Text>& text) {
    engine::Text* label = text.get();
    if (!label) return;
    // Flips between 1 and 1.2 on each call, so the repeating call makes the text beat.
    const float scale = label->transform()->localScale().x > 1.0f ? 1.0f : kPulseScale;
    label->transform()->SetLocalScale(engine::Vector3(scale, scale, scale));
}

void ResetScale(const engine::Ref<engine::Text>& text) {
    if (engine::Text* label = text.get()) label->transform()->SetLocalScale(engine::Vector3::one());
}

void ReportCredit(const std::string& currency, int amount, const std::string& page, const std::string& reason,
                  const std::string& getType) {
    FEventSDK::LogEvent(
        "currency_in",
        EventProperties{{"currency_num", amount}, {"currency_type", currency}, {"currency_reason", reason}});
    if (MorvaneSDK* sdk = MorvaneSDK::Instance.get().get())
        sdk->currencyObtainEvent(page, reason, getType, getType == "ad" ? "1" : "0", currency,
                                 std::to_string(amount));
}

}  // namespace

// ---------------------------------------------------------------- wallet rule

void UIManager::UpdateCoinsUI(int coins, bool isAdded) {
    GameData* data = GameData::Instance();
    if (!data) {
        engine::Debug::LogError("UIManager: no GameData; " + std::to_string(coins) +
                                " coins are not credited");
        return;
    }
    Show(CoinsUI);
    // Widened to 64 bits so that doubling cannot overflow before the clamps.
    int64_t amount = coins;
    if (isAdded) {
        const GameManager* session = GameManager::instance.get().get();
        // Doubled both ways: an upgrade paid during double coin costs twice.
        if (session && session->useDoubleCoin) amount *= 2;
        // The level bonus applies to credits only and is truncated: 100 coins doubled to 200 at a
        // bonus of 1.5 give 300, while a cost of 50 doubled stays at -100.
        if (amount >= 1) amount = static_cast<int64_t>(static_cast<float>(amount) * CoinBonus(*data));
    }
    // Holds the requested change, not the change left after the wallet's clamp: paying 100 with 30
    // in the wallet stores -100 here and leaves 0 coins.
    addCoinsCount = static_cast<int>(std::clamp<int64_t>(amount, INT32_MIN, INT32_MAX));
    data->coins = static_cast<int>(std::clamp<int64_t>(data->coins + amount, 0, kMaxCoins));
    StartRoll("RollCoinText", "RecoverRollCoinText", addCoinsCount);
    if (EventManager* events = EventManager::Instance.get().get()) events->GoldChanged.Invoke();
}

void UIManager::UpdateDiamondUI(int diamond) {
    GameData* data = GameData::Instance();
    if (!data) {
        engine::Debug::LogError("UIManager: no GameData; " + std::to_string(diamond) +
                                " diamonds are not credited");
        return;
    }
    Show(DiamondUI);
    // Summed in 64 bits so a large credit stops at the int maximum instead of wrapping; a cost
    // larger than the balance leaves 0.
    const int64_t total = static_cast<int64_t>(data->Diamond) + diamond;
    data->Diamond = static_cast<int>(std::clamp<int64_t>(total, 0, INT32_MAX));
    // The fixed 1 makes the roll wait kRollDelay for every diamond change, spends included.
    StartRoll("RollDiamondText", "RecoverRollDiamondText", 1);
    if (EventManager* events = EventManager::Instance.get().get()) events->DiamondChanged.Invoke();
}

void UIManager::StartRoll(const char* roll, const char* pulse, int amount) {
    (void)pulse;
    // Keeps one roll per currency: a new change restarts it from the number now shown towards the
    // new total.
    if (IsInvoking(roll)) CancelInvoke(roll);
    lerpValue = 0.0f;
    // A gain starts rolling after 1 second, a spend or a zero change at once; then it steps ten
    // times a second.
    InvokeRepeating(roll, amount > 0 ? kRollDelay : 0.0f, kRollRate);
}

// ---------------------------------------------------------------- the rolling displays

void UIManager::RollCoinText() {
    const GameData* data = GameData::Instance();
    if (!data) return CancelInvoke("RollCoinText");
    const RollStep step = Roll(lerpValue, beforeCoins, data->coins, beforeCoinsText, coinText);
    if (!step.unchanged) {
        // The first step that changes the text starts the pulse; later steps find it running and
        // do not stack another.
        if (!IsInvoking("RecoverRollCoinText")) InvokeRepeating("RecoverRollCoinText", 0.0f, kCoinPulseRate);
        return;
    }
    // The roll ends normally only when the shown and stored numbers agree. While the result, quest
    // or reward page is up, the display that UpdateCoinsUI turned on is then hidden.
    if (step.arrived) {
        CancelInvoke("RollCoinText");
        if (Shown(ResultUI) || Shown(QuestPage) || Shown(ResultRewardsUI))
            if (engine::GameObject* coins = CoinsUI.get()) coins->SetActive(false);
    }
    // Reached on any step whose text stood still, even in mid-roll. The scale is reset because the
    // pulse may stop on its larger beat.
    CancelInvoke("RecoverRollCoinText");
    ResetScale(coinText);
}

void UIManager::RollDiamondText() {
    const GameData* data = GameData::Instance();
    if (!data) return CancelInvoke("RollDiamondText");
    const RollStep step = Roll(lerpValue, beforeDiamond, data->Diamond, beforeDiamondText, diamondText);
    if (!step.unchanged) {
        if (!IsInvoking("RecoverRollDiamondText"))
            InvokeRepeating("RecoverRollDiamondText", 0.0f, kDiamondPulseRate);
        return;
    }
    if (step.arrived) {
        CancelInvoke("RollDiamondText");
        // Follows the coin roll but with its own pages: the key chest page and the result page
        // hide the display at the end.
        if (Shown(keyChestPage) || Shown(ResultUI))
            if (engine::GameObject* diamonds = DiamondUI.get()) diamonds->SetActive(false);
    }
    CancelInvoke("RecoverRollDiamondText");
    ResetScale(diamondText);
}

void UIManager::RecoverRollCoinText() { Pulse(coinText); }
void UIManager::RecoverRollDiamondText() { Pulse(diamondText); }

void UIManager::RefreshCoinText() {
    if (const GameData* data = GameData::Instance()) {
        // Moves the roll's starting number along with the text, so the next roll begins from what
        // is shown here.
        beforeCoins = data->coins;
        SetText(coinText, data->coins);
    }
}

void UIManager::RefreshDiamondText() {
    if (const GameData* data = GameData::Instance()) {
        beforeDiamond = data->Diamond;
        SetText(diamondText, data->Diamond);
    }
}

void UIManager::ShowTitle() {
    for (auto* display : {&CoinsUI, &DiamondUI})
        if (engine::GameObject* go = display->get()) go->SetActive(true);
}

void UIManager::HideTitle() {
    for (auto* display : {&CoinsUI, &DiamondUI})
        if (engine::GameObject* go = display->get()) go->SetActive(false);
}

// ---------------------------------------------------------------- credits with an effect

void UIManager::VelkorUpdateGoldUI(engine::Transform* start, int amount, const std::string& page,
                                   const std::string& reason, const std::string& getType) {
    // A null start skips the effect and its sound, but the credit and the report still go ahead.
    CreateCoinEffect(start, nullptr);
    UpdateCoinsUI(amount, true);
    const GameData* data = GameData::Instance();
    const float bonus = data ? CoinBonus(*data) : 1.0f;
    // Worked out afresh from the amount and the level bonus; ties go to the even number, so 3
    // coins at 1.5 report 4 and 5 coins report 8.
    const int reported = static_cast<int>(engine::Mathf::RoundHalfEven(static_cast<double>(amount * bonus)));
    ReportCredit("coins", reported, page, reason, getType);
}

void UIManager::VelkorUpdateDiamondUI(engine::Transform* start, int amount, const std::string& page,
                                      const std::string& reason, const std::string& getType) {
    CreateDiamondEffect(start);
    UpdateDiamondUI(amount);
    ReportCredit("diamond", amount, page, reason, getType);
}

// ---------------------------------------------------------------- fly effects

engine::GameObject* UIManager::MakeEffect(const engine::Template& effect, const engine::Vector3& position) {
    // An empty template gives null, so callers check the result before setting a target or an
    // order on it.
    if (!effect) {
        engine::Debug::LogWarning("UIManager: a fly effect template is empty");
        return nullptr;
    }
    engine::GameObject* made = engine::Instantiate(effect, transform());
    if (made) made->transform()->SetPosition(position);
    return made;
}

void UIManager::CreateCoinEffect(engine::Transform* posTransform, engine::Transform* targetTransform) {
    if (!posTransform) return;
    engine::GameObject* made = MakeEffect(coinEffectPrefab, posTransform->position());
    if (made && targetTransform)
        if (auto* effect = made->GetComponent<GetCoinUIEffect>())
            effect->target = engine::Ref<engine::Transform>(targetTransform);
    PlaySound(GetTreasureRewardSound);
}

void UIManager::CreateDiamondEffect(engine::Transform* posTransform) {
    if (!posTransform) return;
    MakeEffect(diamondEffectPrefab, posTransform->position());
    PlaySound(GetTreasureRewardSound);
}

void UIManager::CreateDoubleCoinEffect(engine::Transform* posTransform) {
    if (posTransform) MakeEffect(doubleCoinEffectPrefab, posTransform->position());
}

void UIManager::CreateDoubleDiamondEffect(engine::Transform* posTransform) {
    if (posTransform) MakeEffect(doubleDiamondEffectPrefab, posTransform->position());
}

void UIManager::CreateTrophyEffect(engine::Transform* posTransform, engine::Transform* targetTransform) {
    if (posTransform) CreateTrophyEffect(posTransform->position(), targetTransform);
}

void UIManager::CreateTrophyEffect(const engine::Vector3& position, engine::Transform* targetTransform) {
    const GameConfig* config = GameConfig::instance.get().get();
    // Trophies fly only while the config switch is 1; a missing config counts as off.
    if (!config || config->battlePass开关 != 1) return;
    engine::GameObject* made = MakeEffect(trophyEffectPrefab, position);
    if (!made) return;
    if (auto* effect = made->GetComponent<GetTrophyUIEffect>())
        effect->target = engine::Ref<engine::Transform>(targetTransform);
    // Drawn over the quest popup while it shows, else where the main menu is.
    if (PopBoxManager::isQuestPageOpened() && PopBox)
        made->transform()->SetSiblingIndex(PopBox->transform()->GetSiblingIndex() + 1);
    else if (engine::GameObject* menu = MainUI.get())
        made->transform()->SetSiblingIndex(menu->transform()->GetSiblingIndex());
}

void UIManager::PlaySound(const engine::AudioClipPtr& clip) {
    const GameData* data = GameData::Instance();
    // Sound needs a clip, loaded data and the switch at 1; without GameData the hub stays silent.
    if (!clip || !data || data->SoundSwitch != 1) return;
    if (auto* source = GetComponent<engine::AudioSource>()) source->PlayOneShot(clip);
}

}  // namespace zandrove
