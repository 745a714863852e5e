/*
 * Writes the vibration switch into the shared game data: the graphics tier gives a default, a
 * stored preference overrides it, and setVibrateSwitch runs last, on the final value.
 */
#include "game/race/GameSetting.h"

#include "game/core/GameData.h"
#include "game/services/FSystemSetting.h"
#include "platform/prefs/PlayerPrefs.h"

namespace zandrove {

void GameSetting::Start() {
    GameData* data = GameData::Instance();
    if (!data) return;
    data->VibrateSwitch = FSystemSetting::_graphicLevel.get() == EGraphicLevel::HIGH ? 1 : 0;
    if (platform::PlayerPrefs::HasKey("VibrateSwitch"))
        data->VibrateSwitch = platform::PlayerPrefs::GetInt("VibrateSwitch");
    data->setVibrateSwitch();
}

}  // namespace zandrove
