#include "game/scenes/Loader.h"

#include "engine/assets/Templates.h"
#include "game/race/GameManager.h"
#include "game/services/FSystemSetting.h"

namespace zandrove::Completed {

void Loader::Awake() {
    FSystemSetting::Init();
    if (!GameManager::instance.get() && gameManager) engine::Instantiate(gameManager);
}

}  // namespace zandrove::Completed
