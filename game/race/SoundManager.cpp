/*
 * Marks the first sound manager's object to survive scene loads.
 */
#include "game/race/SoundManager.h"

#include "engine/core/Singleton.h"

namespace zandrove {

void SoundManager::Awake() {
    if (engine::KeepFirstInstance(instance, this)) world().DontDestroyOnLoad(gameObject());
}

}  // namespace zandrove
