#pragma once
// The player's speed and acceleration upgrade rows, as the race reads them at every start. A level
// without a `LevelUp` row (a table that lost rows, a stored level past the table's end) gives null
// and one warning per level and kind, so the race keeps the previous base speed and lerps.

#include "game/core/tables/RaceTables.h"

namespace zandrove::RaceUpgrades {

// The row of GameData.CurrentSpeedLevel.
const LevelUpEntity* Speed();
// The row of GameData.CurrentVelocityLevel.
const LevelUpEntity* Velocity();

}  // namespace zandrove::RaceUpgrades
