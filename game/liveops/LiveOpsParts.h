#pragma once
// Small helpers the live-operations pages share: showing a part that may be missing, the event
// hub, and whether the main menu is up.

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/LocalizationService.h"
#include "game/core/EventManager.h"
#include "game/core/GameData.h"
#include "game/race/GameManager.h"
#include "platform/prefs/PlayerPrefs.h"

namespace zandrove::liveops {

inline void Show(engine::GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}

inline void Show(const engine::Ref<engine::GameObject>& part, bool shown) { Show(part.get(), shown); }

// A component's object.
template <class T>
void Show(const engine::Ref<T>& part, bool shown) {
    if (T* p = part.get()) p->gameObject()->SetActive(shown);
}

inline EventManager* Events() { return EventManager::Instance.get().get(); }

// The player state and every stored key flushed at once, so a kill right after a grant keeps it.
inline void SaveNow() {
    if (GameData* data = GameData::Instance()) {
        data->IsSaveData = true;
        data->SaveData();
    } else {
        platform::PlayerPrefs::Save();
    }
}

// A term's translation in the current language.
inline std::string Term(std::string_view term) {
    engine::World* world = engine::World::Active();
    return world ? world->Get<engine::LocalizationService>().terms().Translate(term) : std::string(term);
}

// From a race's start until the return routine back to the menu ends, the menu is not up.
inline bool MainMenuUp() {
    const GameManager* session = GameManager::instance.get().get();
    return session && session->IsMainPageOpened;
}

}  // namespace zandrove::liveops
