// What a finished race means for the player's progress: the race record marked, the races counted
// for the limited-time reward's low-value rule, and after a top-three finish a win on the map, the
// player's value judged on a stuck-point level, the level up reported and made, its unlock, the
// save, and whether the next level opens a new map (read by the return to the menu).

#include <string>

#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/core/LoadingManager.h"
#include "game/race/LevelManager.h"
#include "game/screens/hub/UIManager.h"
#include "game/screens/race_end/PageParts.h"
#include "game/screens/race_end/RaceSessionOf.h"
#include "game/services/AnalyticsSettings.h"
#include "game/services/FEventSDK.h"
#include "game/services/MorvaneSDK.h"
#include "game/services/SDKTool.h"
#include "platform/prefs/PlayerPrefs.h"

namespace zandrove {

namespace {

using race_end::ChildOf;
using race_end::Record;
using race_end::Session;

// The first levels each have an attribution event of their own when cleared.
constexpr int kLevelsWithAttribution = 4;
constexpr float kReturnDelay = 0.5f;

bool OnRewardLevel() {
    const LevelManager* track = LevelManager::instance.get().get();
    return track && track->isRewardLevel();
}

// The limited-time reward counts finishes until the player counts as low-value.
void CountForLimitReward(GameData& data, const GameConfig* config) {
    if (data.isLowerPlayerForLimitReward != 0) return;
    ++data.passLevelCount;
    if (config && data.passLevelCount >= config->低价值用户转换通关次数) {
        data.isLowerPlayerForLimitReward = 1;
        data.setIsLowerPlayerForLimitReward();
        data.passLevelCount = 0;
    }
    data.setPassLevelCount();
}

// On a stuck-point level: a player who watched fewer ads than the map asks of a high-value one is
// low-value.
void JudgePlayerValue(GameData& data, const GameConfig* config, const LevelEntity& row) {
    const float expected = config ? config->低价值用户判定系数 * static_cast<float>(row.mapID) : 0.0f;
    data.isLowerPlayer = expected > static_cast<float>(data.AccuLookADCompletedTimes) ? 1 : 0;
    const int stored = platform::PlayerPrefs::GetInt("isLowerPlayer", 0);
    FEventSDK::LogEvent("userValueChange", "value", data.isLowerPlayer != stored ? 1 : 0);
    platform::PlayerPrefs::SetInt("isLowerPlayer", data.isLowerPlayer);
    FEventSDK::LogUserInfo("userValue", data.isLowerPlayer == 1 ? "Low" : "High");
}

void ReportLevelUp(GameData& data) {
    SDKTool::levelEvent(data.CurrentLevel);
    if (data.CurrentLevel >= 1 && data.CurrentLevel <= kLevelsWithAttribution) {
        const AttributionTokenPair tokens =
            AnalyticsSettings::Get().ScreenTokens("level_result_" + std::to_string(data.CurrentLevel));
        SDKTool::AdJustEvent(tokens.ios, tokens.android);
    }
    if (!data.GetNextLevelData()) return;
    const std::string from = std::to_string(data.CurrentLevel);
    const std::string to = std::to_string(data.CurrentLevel + 1);
    if (MorvaneSDK* sdk = MorvaneSDK::Instance.get().get()) sdk->initDcData("lvl_up", from, to);
    FEventSDK::LogEvent("lvl_up", EventProperties{{"lv1", data.CurrentLevel}, {"lv2", data.CurrentLevel + 1}});
    ++data.CurrentLevel;
    FEventSDK::LogUserInfo("userCurrentLevel", data.CurrentLevel);
}

}  // namespace

void UIManager::ResultHandle() {
    GameData* data = GameData::Instance();
    // Saves may run again; the settling below saves at once (and a race off the podium has the
    // next periodic save).
    if (data) data->resultPending = false;
    GameManager* session = Session();
    CompetitionRecord* record = Record();
    if (!data || !session || !record) return;
    if (resultHandled) {
        engine::Debug::LogWarning("UIManager: this race's progress was already settled");
        return;
    }
    resultHandled = true;
    const bool rewardLevel = OnRewardLevel();
    record->current_type = rewardLevel ? "2" : record->isOnRainbowed ? "1" : "0";
    record->level = data->CurrentLevel;
    const GameConfig* config = GameConfig::instance.get().get();
    CountForLimitReward(*data, config);
    if (session->PlayerRank >= 4) {
        record->result = 0;
        return;
    }
    race_end::ShowPart(MainUI.get(), "StartBtn", false);
    ++data->CurrentMapWinCount;
    if (const LevelEntity* row = data->GetLevelById(data->CurrentLevel); row && row->type == EnumLevelType::stuckPoint)
        JudgePlayerValue(*data, config, *row);
    ReportLevelUp(*data);
    isNextSmallLevel = true;
    data->SetCurrentLevel();
    data->UnlockItem();
    data->TryIfCanGetFreeLevelReward();
    data->SaveData();
    LoadingManager::CurrentLevel = data->CurrentLevel;
    const int levels = data->GetCurrentMapLevelCount();
    engine::Debug::LogWarning("Map level count:" + std::to_string(levels));
    if (rewardLevel) return;
    if (levels > 0 && data->CurrentLevel % levels == 1) {
        engine::Debug::LogWarning("Next map is new map");
        isNextBigLevel = true;
        session->IsNeedResetAIAvatar = true;
        data->rainbowOccuredFree = 0;
        data->rainbowOccured = 0;
        data->SetRainbowOccured();
        data->SetCurrentLevel();
        LoadingManager::CurrentLevel = data->CurrentLevel;
    }
}

void UIManager::RefreshlevleProgress() {
    const GameData* data = GameData::Instance();
    engine::GameObject* panel = ChildOf(ResultUI.get(), "LevelPanel");
    if (!data || !panel) return;
    const StageEntity* stage = data->GetStageById(data->CurrentStageLevel);
    const int wins = stage ? stage->mapWinCount : 0;
    const engine::Color done(0.0f, 208.0f / 255.0f, 106.0f / 255.0f, 1.0f);
    const engine::Color open(190.0f / 255.0f, 190.0f / 255.0f, 190.0f / 255.0f, 1.0f);
    if (engine::Transform* places = race_end::TransformOf(panel, "LevleProgress"))
        for (int i = 0; i < maxWinCount && i < places->childCount(); ++i) {
            engine::Transform* place = places->GetChild(i);
            place->gameObject()->SetActive(i < wins - 1);
            if (place->childCount() > 0)
                if (auto* fill = place->GetChild(0)->gameObject()->GetComponent<engine::Image>())
                    fill->SetColor(i < data->CurrentMapWinCount ? done : open);
        }
    if (engine::Transform* numbers = race_end::TransformOf(panel, "LevleNumProgress")) {
        int shown = 0;
        for (int i = 0; i < maxWinCount - 1 && i < numbers->childCount(); ++i) {
            const bool on = i < wins - 2;
            numbers->GetChild(i)->gameObject()->SetActive(on);
            shown += on ? 1 : 0;
        }
        if (auto* rect = numbers->gameObject()->GetComponent<engine::RectTransform>())
            rect->SetSizeDelta(engine::Vector2(200.0f + 25.0f * static_cast<float>(shown), rect->sizeDelta().y));
    }
    RefreshlevleInfo();
}

void UIManager::RefreshlevleInfo() {
    const GameData* data = GameData::Instance();
    auto* icon = race_end::PartOf<engine::Image>(ResultUI.get(), "LevelPanel/currLevel");
    if (!data || !icon) return;
    const StageEntity* stage = data->GetStageById(data->CurrentStageLevel);
    icon->SetSprite(data->GetStageIconById(stage ? stage->mapId : data->CurrentStageLevel, true));
}

void UIManager::SkipmatchBehave() {
    RefreshlevleProgress();
    Invoke("ReturnMainUI", kReturnDelay);
}

void UIManager::RewardBehave() { Invoke("ReturnMainUI", kReturnDelay); }

}  // namespace zandrove
