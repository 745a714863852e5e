#include "game/race/GameManager.h"

#include "game/core/GameData.h"

namespace zandrove {

int GameManager::GetLevelUnlockItemType(int levelID) const {
    if (!CompeRecord) return 0;
    GameData* data = GameData::Instance();
    const LevelEntity* row = data ? data->GetLevelById(levelID) : nullptr;
    return row ? ToInt(row->unlockItemType) : 0;
}

}  // namespace zandrove
