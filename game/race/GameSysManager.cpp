/*
 * Answers feature questions by comparing the player's current level with a threshold, picked by
 * feature name and stage together. A name that the given stage does not list gets false. The
 * garage has no threshold field: CarportOpen works its level out from the level table on each
 * call.
 */
#include "game/race/GameSysManager.h"

#include "engine/core/Singleton.h"
#include "game/core/GameData.h"
#include "game/services/FEventSDK.h"

namespace zandrove {

namespace {

void ReportUnlock(std::string_view unlockType, int level) {
    FEventSDK::LogEvent("unlockSystem",
                        EventProperties{{"unlockType", std::string(unlockType)}, {"currentLevel", level}});
}

}  // namespace

void GameSysManager::Awake() { engine::KeepFirstInstanceQuietly(instance, this); }

bool GameSysManager::CarportOpen(int level) const {
    const GameData* data = GameData::Instance();
    // Missing game data counts as open here, though CheckOpenGameSys itself carries on with level
    // 0.
    if (!data) return true;
    // The garage opens on the level after the first one that rewards a progress skin; a table
    // without such a level leaves it open.
    int first = -1;
    // Keeps the smallest matching id, so the rows need no order; -1 means none found yet. If
    // levels 4 and 9 reward skins, the garage opens at 5.
    for (const LevelEntity& row : data->LevelDataBase.Entities)
        if (row.progressRewardSkinID > 0 && (first < 0 || row.id < first)) first = row.id;
    if (first < 0) return true;
    if (level == first + 1) ReportUnlock("unlockParking", level);
    return level >= first + 1;
}

bool GameSysManager::CheckOpenGameSys(std::string_view unlockFeatures, GameStage gs) const {
    const GameData* data = GameData::Instance();
    const int level = data ? data->CurrentLevel : 0;
    switch (gs) {
        case GameStage::start:
            if (unlockFeatures == "SkinTryUnlockLevel") {
                if (level == SkinTryUnlockLevel) ReportUnlock("unlockShop", level);
                return level > SkinTryUnlockLevel;
            }
            if (unlockFeatures == "CarportUnlockLevel") return CarportOpen(level);
            return false;
        case GameStage::end:
            return unlockFeatures == "RainbowMustOutLevel" && level == RainbowMustOutLevel;
        case GameStage::back:
            if (unlockFeatures == "UpgradeGuideLevel") return level == UpgradeGuideLevel;
            // The bounds differ: with the defaults, this one holds from level 7 itself, while
            // SkinTryUnlockLevel 5 holds only from level 6.
            if (unlockFeatures == "LimitRewardUnlockLevel") return level >= LimitRewardUnlockLevel;
            if (unlockFeatures == "SkinTryUnlockLevel") return level > SkinTryUnlockLevel;
            return false;
        case GameStage::none:
            return false;
    }
    return false;
}

}  // namespace zandrove
