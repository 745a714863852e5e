/*
 * Applies coin and diamond changes to GameData, spawns the reward effects, picks the festival
 * activity to show and decides when the tracking pre-prompt opens. Wallet changes are stored first
 * and then announced through EventManager, so a listener that reads GameData sees the new total.
 * The effect methods share MakeEffect and, for coins and diamonds, PlaySound. The permission check
 * takes its counters from GameData and opens the page by raising an event instead of creating it
 * here.
 */
#include "game/screens/UIManager.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/anim/AudioSource.h"
#include "engine/assets/Templates.h"
#include "engine/core/Singleton.h"
#include "engine/log/Debug.h"
#include "engine/text/NumberParse.h"
#include "game/core/EventManager.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/core/Utility.h"
#include "game/race/GameManager.h"
#include "game/services/FEventSDK.h"
#include "game/services/SDKTool.h"
#include "platform/prefs/PlayerPrefs.h"

namespace zandrove {

void UIManager::Awake() { engine::TakeNewestInstance(m_Instance, this); }

// ---------------------------------------------------------------- wallet

void UIManager::UpdateCoinsUI(int coins, bool isAdded) {
    GameData* data = GameData::Instance();
    if (!data) {
        // The balance lives in GameData, so without it the change is dropped after a log line and
        // no event is raised.
        engine::Debug::LogError("UIManager: no GameData; " + std::to_string(coins) +
                                " coins are not credited");
        return;
    }
    // Worked in 64 bits so that doubling a large int, or adding it to a full balance, cannot
    // overflow before the clamp.
    int64_t amount = coins;
    if (isAdded) {
        const GameManager* session = GameManager::instance.get().get();
        if (session && session->useDoubleCoin) amount *= 2;
        // A negative amount skips the bonus even when flagged as added. For example, 25 coins
        // under the double item become 50, and a coinEffect of 1.25 gives 62.5, stored as 62. A
        // missing bonus row counts as 1.
        if (amount > 0) {
            const LevelUpEntity* bonus = data->GetLevelUpById(data->CurrentCoinBonusLevel);
            const float effect = bonus ? bonus->coinEffect : 1.0f;
            amount = static_cast<int64_t>(static_cast<float>(amount) * effect);
        }
    }
    // Spending more than the balance is not refused: 300 coins less 500 ends at 0, so a caller
    // that cares must compare the price beforehand.
    data->coins = static_cast<int>(std::clamp<int64_t>(data->coins + amount, 0, kMaxCoins));
    if (EventManager* events = EventManager::Instance.get().get()) events->GoldChanged.Invoke();
}

void UIManager::UpdateDiamondUI(int diamond) {
    GameData* data = GameData::Instance();
    if (!data) {
        engine::Debug::LogError("UIManager: no GameData; " + std::to_string(diamond) +
                                " diamonds are not credited");
        return;
    }
    // Widened before adding, so a balance near INT32_MAX stops there instead of wrapping; 5
    // diamonds less 8 ends at 0.
    const int64_t total = static_cast<int64_t>(data->Diamond) + diamond;
    data->Diamond = static_cast<int>(std::clamp<int64_t>(total, 0, INT32_MAX));
    if (EventManager* events = EventManager::Instance.get().get()) events->DiamondChanged.Invoke();
}

// ---------------------------------------------------------------- effects

engine::GameObject* UIManager::MakeEffect(const engine::Template& effect, engine::Transform* posTransform) {
    // posTransform is used unchecked below, so the callers test it first. An unset template gives
    // null, which they ignore: the coin and diamond sound is still requested without a picture.
    if (!effect) return nullptr;
    engine::GameObject* made = engine::Instantiate(effect, transform());
    if (made) made->transform()->SetPosition(posTransform->position());
    return made;
}

void UIManager::CreateCoinEffect(engine::Transform* posTransform, engine::Transform* targetTransform) {
    if (!posTransform) return;
    // The flight towards the target is the effect's own animation.
    (void)targetTransform;
    MakeEffect(coinEffectPrefab, posTransform);
    PlaySound(rewardSound);
}

void UIManager::CreateDiamondEffect(engine::Transform* posTransform) {
    if (!posTransform) return;
    MakeEffect(diamondEffectPrefab, posTransform);
    PlaySound(rewardSound);
}

void UIManager::CreateTrophyEffect(engine::Transform* posTransform, engine::Transform* targetTransform) {
    const GameConfig* config = GameConfig::instance.get().get();
    // The switch must be exactly 1. Unlike coins and diamonds, trophies play no sound here.
    if (!config || config->battlePass开关 != 1 || !posTransform) return;
    (void)targetTransform;  // the flight, as for the coins
    MakeEffect(trophyEffectPrefab, posTransform);
}

void UIManager::PlaySound(const engine::AudioClipPtr& clip) {
    const GameData* data = GameData::Instance();
    if (!clip || !data || data->SoundSwitch != 1) return;
    if (auto* source = GetComponent<engine::AudioSource>()) source->PlayOneShot(clip);
}

// ---------------------------------------------------------------- activities

const FestivaIActivityEntity* UIManager::GetCurrentFestivaIActivity() const {
    GameData* data = GameData::Instance();
    if (!data) return nullptr;
    // Activity row 1 gates the whole festival: its version must pass and the current time must lie
    // between start and end, both included.
    const ActivityEntity* festival = data->GetActivityById(1);
    if (!festival || !Utility::VersionCheck(festival->version)) return nullptr;
    const int64_t now = Utility::GetNowTime();
    if (now < festival->startTime || now > festival->endTime) return nullptr;

    auto owns = [&](int itemID) {
        return std::find(data->HaveSkinList.begin(), data->HaveSkinList.end(), itemID) !=
               data->HaveSkinList.end();
    };
    // The returned pointer points into this table, so it must not be kept across a reload or
    // change of the rows.
    const std::vector<FestivaIActivityEntity>& rows = data->FestivaIActivity.Entities;
    // The other kinds of row lead elsewhere and stay up until that row's reward, the table's third
    // item, is owned.
    const bool thirdRewardOwned = rows.size() < 3 || owns(rows[2].itemId);
    // Table order is the priority: the first type 0 row that still qualifies wins. An ad row
    // qualifies while its item is not owned. Another row, say for item 12, qualifies while the key
    // FAGoTo12 is unset and the third reward is not owned; with fewer than three rows it cannot
    // qualify.
    for (const FestivaIActivityEntity& row : rows) {
        if (row.type != 0) continue;
        if (row.redirect == redirect::ad) {
            if (!owns(row.itemId)) return &row;
        } else if (!platform::PlayerPrefs::HasKey("FAGoTo" + std::to_string(row.itemId)) &&
                   !thirdRewardOwned) {
            return &row;
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------- tracking permission

void UIManager::IsOpenIDFAPage() {
    GameData* data = GameData::Instance();
    const GameConfig* config = GameConfig::instance.get().get();
    if (!data || !config) {
        engine::Debug::LogWarning("UIManager: the tracking pre-prompt check needs GameData and GameConfig");
        return;
    }
    if (config->IDFA开关 == 0 || data->CurrentLevel <= 2) {
        isShowIDFAPage = true;
        return;
    }
    constexpr int64_t kSecondsADay = 86400;
    const int64_t now = Utility::GetNowTime();
    long long lastShown = 0;
    // The time is kept as text. Unreadable text becomes 0, which lets the one-day gap pass under
    // any present-day clock.
    if (!engine::TryParseLong(data->IDFAPageLastShowTime, lastShown)) {
        engine::Debug::LogWarning("UIManager: IDFAPageLastShowTime '" + data->IDFAPageLastShowTime +
                                  "' is not a number; taken as never shown");
        lastShown = 0;
    }
    // Counts up to 2 open the page once 86400 seconds have passed since the last showing; sooner
    // than that nothing happens, as the second branch needs a count of exactly 3. At 3 the gap is
    // not checked, and above 3 neither branch runs.
    if (data->IDFAPageShowTimes <= 2 && data->isTrackingPermissions == 0 && now - lastShown >= kSecondsADay) {
        OpenIDFAPage();
    } else if (data->IDFAPageShowTimes == 3 && data->isTrackingPermissions == 0) {
        data->setIDFAPageShowTimes();
        SDKTool::GetTrackingPermissions();
    }
}

// With no EventManager nothing opens, and isShowIDFAPage is not touched here.
void UIManager::OpenIDFAPage() {
    if (EventManager* events = EventManager::Instance.get().get())
        events->UIOpenPopBox.Invoke(EnumPopBoxType::IDFA);
}

// ---------------------------------------------------------------- results

void UIManager::ShowResultUI() {
    // Nothing guards against repeats, so a second call for the same race sends these events again.
    for (const char* event : {"event_8", "event_9", "event_10", "event_11", "event_12"})
        SDKTool::TrackingSetEvent(event);
    FEventSDK::LogADViewEvent("tribleCoinPage");
}

}  // namespace zandrove
