/*
 * Reads a level's unlock type from the tables and keeps the magnet flag in step with the player's
 * magnet effect.
 */
#include "game/race/GameManager.h"

#include "game/core/GameData.h"
#include "game/race/AI.h"
#include "game/race/PlayerController.h"

namespace zandrove {

int GameManager::GetLevelUnlockItemType(int levelID) const {
    if (!CompeRecord) return 0;
    GameData* data = GameData::Instance();
    const LevelEntity* row = data ? data->GetLevelById(levelID) : nullptr;
    return row ? ToInt(row->unlockItemType) : 0;
}

void GameManager::EnableMagnet(bool s) {
    useMagnet = s;
    if (PlayerController* player = PlayerController::instance.get().get()) {
        if (s)
            player->ShowMagnetFX();
        else
            player->HideMagnetFX();
    }
}

void GameManager::EnableMagnet(int s) {
    // 5 seconds become 300 frames; without a player only the flag is set.
    if (PlayerController* player = PlayerController::instance.get().get()) player->MagnetClock = s * 60;
    // The bool argument picks the other overload; an int would call this one again.
    EnableMagnet(true);
}

}  // namespace zandrove
