/*
 * On waking, sets up the system settings, then instantiates each manager that has a template and
 * no instance yet. The templates must be assigned before the object wakes.
 */
#include "game/scenes/Loader.h"

#include "engine/assets/Templates.h"
#include "game/race/GameManager.h"
#include "game/race/LevelManager.h"
#include "game/race/SoundManager.h"
#include "game/services/FSystemSetting.h"

namespace zandrove::Completed {

void Loader::Awake() {
    FSystemSetting::Init();
    if (!GameManager::instance.get() && gameManager) engine::Instantiate(gameManager);
    if (!SoundManager::instance.get() && soundManager) engine::Instantiate(soundManager);
    if (!LevelManager::instance.get() && levelManager) engine::Instantiate(levelManager);
}

}  // namespace zandrove::Completed
