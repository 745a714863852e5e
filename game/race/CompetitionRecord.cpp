#include "game/types/CompetitionRecord.h"

#include "game/core/GameData.h"
#include "game/race/RaceUpgrades.h"

namespace zandrove {

namespace {

// The current level's row is a reward level.
bool RewardLevel(const GameData& data) {
    const LevelEntity* row = data.GetLevelById(data.CurrentLevel);
    return row && row->type == EnumLevelType::reward;
}

}  // namespace

void CompetitionRecord::Reset() {
    GameData* data = GameData::Instance();
    DeathTimes = RevivedTimes = RotGold = LevelGold = KillGold = coinGold = 0;
    dashTimes = buffTimes = rotTimes = itemTimes = 0;
    clickNoThank = false;
    killAmount = runPercent = boxDeadTimes = collisionDeadTimes = dropDeadTimes = 0;
    playerRank = 1;
    isCompleted = false;
    openKeyPage = saveArrivalPhoto = 0;
    // isRainbowLevel describes the track, so the track builder owns it: it clears it for every
    // new track and sets it when it places the sky road. The race start's reset comes after
    // the build and would otherwise lose it.
    rainbowJump = rainbowCoin = rainbowDiamond = 0;
    hitPandaDeath = false;
    levelType = data && RewardLevel(*data) ? LevelType::reward : LevelType::normal;
    level = data ? data->CurrentLevel : 0;
    stage = data ? data->CurrentStageLevel : 0;
    mapWin = data ? data->CurrentMapWinCount : 0;
    n2oPack = sewer = snowman = poop = panda = sandStorm = 0;
    selectUseItem = {};
    current_stage = data && data->isNoviceGuide == 1 ? "0" : std::to_string(level);
    current_type.clear();
    result = 1;
    stage_time = 0;
    coins = diamond = 0;
    const ItemEntity* rider = data ? data->GetItemById(data->CurrentUseRiderId) : nullptr;
    driver_dress = rider ? rider->itemName : std::string();
    recommend_type.clear();
    isOnRainbowed = isOnStuckPointDeath = false;
    stage_state = stage_result = 0;
    if (data) {
        if (const bikeLevelEntity* bike = data->GetbikeLevelById(data->CurrentBikeLevel)) speed_level = bike->level;
        // A missing upgrade row keeps the values of the last race (the lookup warns once).
        if (const LevelUpEntity* velocity = RaceUpgrades::Velocity()) acceleration_level = velocity->velocityDesc / 100.0;
        if (const LevelUpEntity* coin = data->GetLevelUpById(data->CurrentCoinBonusLevel)) coin_level = coin->coinEffect;
    }
    fail_reason.clear();
    isGetLuckyBox = false;
}

void CompetitionRecord::resetVideoAndBuff() {
    video_name.clear();
    front_buff.clear();
    playid.clear();
    video_cnt = 0;
}

}  // namespace zandrove
