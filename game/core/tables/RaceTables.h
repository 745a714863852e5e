#pragma once
// Tables of races and progression: AI difficulty and names, track fragments, maps, levels, the
// three upgrade tracks and the bike levels.

#include <string>
#include <string_view>
#include <tuple>

#include "engine/json/JsonFields.h"
#include "game/core/tables/Table.h"
#include "game/core/tables/TableEnums.h"

namespace zandrove {

// Per-level AI difficulty, copied into the tuning record when a race of that level starts.
struct AILevelEntity {
    int id = 0;
    int stage = 0;
    int mapWin = 0;
    int levelID = 0;  // the level the row applies to
    float speedSlow = 0;
    float speedQuick = 0;
    bool isOpenTransfer = false;
    float transferJudgeTime = 0;
    float chanceToGetJump = 0;  // chances in percent
    float chanceToGetSpeedUp = 0;
    float chanceToFallPerfect = 0;
    float chanceToFallNormal = 0;
    float chanceToFallFailed = 0;
    float chanceToResistPlayer = 0;
    int timesToResistPlayer = 0;
    float intervalTimeToResistPlayer = 0;  // seconds

    static constexpr auto Fields() {
        using E = AILevelEntity;
        return std::make_tuple(
            ZFIELD(E, id), ZFIELD(E, stage), ZFIELD(E, mapWin), ZFIELD(E, levelID), ZFIELD(E, speedSlow),
            ZFIELD(E, speedQuick), ZFIELD(E, isOpenTransfer), ZFIELD(E, transferJudgeTime),
            ZFIELD(E, chanceToGetJump), ZFIELD(E, chanceToGetSpeedUp), ZFIELD(E, chanceToFallPerfect),
            ZFIELD(E, chanceToFallNormal), ZFIELD(E, chanceToFallFailed), ZFIELD(E, chanceToResistPlayer),
            ZFIELD(E, timesToResistPlayer), ZFIELD(E, intervalTimeToResistPlayer));
    }
};

struct AILevel : TableOf<AILevelEntity> {
    static constexpr std::string_view AssetName = "AILevel";
    static constexpr bool FromArchive = true;

    const AILevelEntity* FindByLevelID(int levelID) const {
        return FindFirst([&](const AILevelEntity& row) { return row.levelID == levelID; });
    }
};

struct AINameEntity {
    int id = 0;
    std::string name;
    std::string nameCN;  // shown when the language is "CN"
    std::string countryId;

    static constexpr auto Fields() {
        return std::make_tuple(ZFIELD(AINameEntity, id), ZFIELD(AINameEntity, name),
                               ZFIELD(AINameEntity, nameCN), ZFIELD(AINameEntity, countryId));
    }
};

// Packaged only: the race session holds it, and no archive carries it.
struct AIName : TableOf<AINameEntity> {
    static constexpr std::string_view AssetName = "AIName";
    static constexpr bool FromArchive = false;
};

// One row of a track fragment. A fragment is the run of consecutive rows sharing `Fragment`.
struct mapEntity {
    int ID = 0;
    int Fragment = 0;
    int FirstAppeare = 0;  // the first level the fragment may appear at (0: from the start)
    int col1 = 0;
    int col2 = 0;
    int col3 = 0;
    int col4 = 0;
    int col5 = 0;
    std::string str;  // road item ids by lane, separated by ","; 0 or less leaves the lane empty
    int FragmentType = 0;

    static constexpr auto Fields() {
        using E = mapEntity;
        return std::make_tuple(ZFIELD(E, ID), ZFIELD(E, Fragment), ZFIELD(E, FirstAppeare), ZFIELD(E, col1),
                               ZFIELD(E, col2), ZFIELD(E, col3), ZFIELD(E, col4), ZFIELD(E, col5),
                               ZFIELD(E, str), ZFIELD(E, FragmentType));
    }
};

struct map : TableOf<mapEntity> {
    static constexpr std::string_view AssetName = "map";
    static constexpr bool FromArchive = true;

    const mapEntity* FindById(int id) const {
        return FindFirst([&](const mapEntity& row) { return row.ID == id; });
    }
};

// One map of levels; the maps are listed in ascending order of `mapId`.
struct StageEntity {
    int mapId = 0;
    std::string mapName;
    std::string mapIcon;
    int mapWinCount = 0;  // races in the map
    int mapLength = 0;
    int mapRewardID = 0;
    int clearReward = 0;
    int StuckPointLength = 0;

    static constexpr auto Fields() {
        using E = StageEntity;
        return std::make_tuple(ZFIELD(E, mapId), ZFIELD(E, mapName), ZFIELD(E, mapIcon),
                               ZFIELD(E, mapWinCount), ZFIELD(E, mapLength), ZFIELD(E, mapRewardID),
                               ZFIELD(E, clearReward), ZFIELD(E, StuckPointLength));
    }
};

struct stage : TableOf<StageEntity> {
    static constexpr std::string_view AssetName = "stage";
    static constexpr bool FromArchive = true;

    const StageEntity* FindByMapId(int mapId) const {
        return FindFirst([&](const StageEntity& row) { return row.mapId == mapId; });
    }
};

// One level, in play order.
struct LevelEntity {
    int id = 0;
    int mapID = 0;
    std::string mapName;  // also the folder of the map's track resources
    std::string mapIcon;
    EnumLevelType type = EnumLevelType::none;
    EnumUnlockItemType unlockItemType = EnumUnlockItemType::none;
    int unlockItemID = 0;
    int rewardID = 0;  // a reward level: the hand-made layout built instead
    int clearReward = 0;
    int StuckPointLength = 0;
    int progressRewardSkinID = 0;  // an item id, -1 for a random skin, 0 for none

    static constexpr auto Fields() {
        using E = LevelEntity;
        return std::make_tuple(ZFIELD(E, id), ZFIELD(E, mapID), ZFIELD(E, mapName), ZFIELD(E, mapIcon),
                               ZFIELD(E, type), ZFIELD(E, unlockItemType), ZFIELD(E, unlockItemID),
                               ZFIELD(E, rewardID), ZFIELD(E, clearReward), ZFIELD(E, StuckPointLength),
                               ZFIELD(E, progressRewardSkinID));
    }
};

struct Level : TableOf<LevelEntity> {
    static constexpr std::string_view AssetName = "Level";
    static constexpr bool FromArchive = true;

    const LevelEntity* FindById(int id) const {
        return FindFirst([&](const LevelEntity& row) { return row.id == id; });
    }
};

// One step of the three upgrade tracks (speed, coin bonus, acceleration). A price of 0 or less
// marks the last step of its track.
struct LevelUpEntity {
    int level = 0;
    int speedLevelPrice = 0;
    float speedEffect = 0;  // the base speed of the step
    int speedDesc = 0;
    int coinLevelprice = 0;
    float coinEffect = 0;  // the coin multiplier of the step
    int velocityPrice = 0;
    float velocityLow = 0;
    float velocityHigh = 0;
    int velocityDesc = 0;

    static constexpr auto Fields() {
        using E = LevelUpEntity;
        return std::make_tuple(ZFIELD(E, level), ZFIELD(E, speedLevelPrice), ZFIELD(E, speedEffect),
                               ZFIELD(E, speedDesc), ZFIELD(E, coinLevelprice), ZFIELD(E, coinEffect),
                               ZFIELD(E, velocityPrice), ZFIELD(E, velocityLow), ZFIELD(E, velocityHigh),
                               ZFIELD(E, velocityDesc));
    }
};

struct LevelUp : TableOf<LevelUpEntity> {
    static constexpr std::string_view AssetName = "LevelUp";
    static constexpr bool FromArchive = true;

    const LevelUpEntity* FindByLevel(int level) const {
        return FindFirst([&](const LevelUpEntity& row) { return row.level == level; });
    }
};

struct bikeLevelEntity {
    int level = 0;
    int clickCount = 0;  // steps of the level's progress bar
    int bikeID = 0;
    int speedPercentage = 0;
    int diamondRewardCount = 0;
    float maxSpeed = 0;

    static constexpr auto Fields() {
        using E = bikeLevelEntity;
        return std::make_tuple(ZFIELD(E, level), ZFIELD(E, clickCount), ZFIELD(E, bikeID),
                               ZFIELD(E, speedPercentage), ZFIELD(E, diamondRewardCount),
                               ZFIELD(E, maxSpeed));
    }
};

struct bikeLevel : TableOf<bikeLevelEntity> {
    static constexpr std::string_view AssetName = "bikeLevel";
    static constexpr bool FromArchive = true;

    const bikeLevelEntity* FindByLevel(int level) const {
        return FindFirst([&](const bikeLevelEntity& row) { return row.level == level; });
    }
    const bikeLevelEntity* FindByBikeID(int bikeID) const {
        return FindFirst([&](const bikeLevelEntity& row) { return row.bikeID == bikeID; });
    }
};

}  // namespace zandrove
