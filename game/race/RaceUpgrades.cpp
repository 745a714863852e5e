/*
 * Finds the table row for the player's stored speed or acceleration level. Both public calls go
 * through Find and differ only in the GameData field they read and the kind number their warnings
 * are filed under.
 */
#include "game/race/RaceUpgrades.h"

#include <set>
#include <string>
#include <utility>

#include "engine/core/WorldStatic.h"
#include "engine/log/Debug.h"
#include "game/core/GameData.h"

namespace zandrove::RaceUpgrades {

namespace {

engine::WorldStatic<std::set<std::pair<int, int>>> warned;

const LevelUpEntity* Find(int kind, const char* what, int GameData::*level) {
    const GameData* data = GameData::Instance();
    if (!data) return nullptr;
    const int wanted = data->*level;
    if (const LevelUpEntity* row = data->GetLevelUpById(wanted)) return row;
    // The insert succeeds only for a new pair, so speed level 99 warns once and acceleration level
    // 99 still gets its own warning.
    if (warned->insert({kind, wanted}).second)
        engine::Debug::LogWarning(std::string("Race: no LevelUp row for the ") + what + " level " +
                                  std::to_string(wanted) + "; the previous values stay");
    return nullptr;
}

}  // namespace

const LevelUpEntity* Speed() { return Find(0, "speed", &GameData::CurrentSpeedLevel); }
const LevelUpEntity* Velocity() { return Find(1, "acceleration", &GameData::CurrentVelocityLevel); }

}  // namespace zandrove::RaceUpgrades
