/*
 * Activates the item's sound object if one is set and SoundSwitch is 1.
 */
#include "game/race/roadItem.h"

#include "game/core/GameData.h"

namespace zandrove {

void roadItem::PlaySound() {
    const GameData* data = GameData::Instance();
    if (sound && data && data->SoundSwitch == 1) sound->SetActive(true);
}

}  // namespace zandrove
