#pragma once
// Small questions the race's riders ask of the session, the hub and the player state on every
// frame; each answers "no" (or null) while the object asked about is missing.

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/core/GameData.h"
#include "game/race/GameManager.h"
#include "game/race/LevelManager.h"
#include "game/screens/hub/UIManager.h"

namespace zandrove::RaceQueries {

inline GameManager* Session() { return GameManager::instance.get().get(); }
inline UIManager* Hub() { return UIManager::m_Instance.get().get(); }
inline GameData* Data() { return GameData::Instance(); }

inline bool InTutorial() {
    const GameData* data = Data();
    return data && data->isNoviceGuide == 1;
}

inline bool RewardLevel() {
    const LevelManager* level = LevelManager::instance.get().get();
    return level && level->isRewardLevel();
}

// Shows or hides an object that may be missing.
inline void SetShown(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

}  // namespace zandrove::RaceQueries
