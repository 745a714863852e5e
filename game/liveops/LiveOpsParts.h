#pragma once
// Small helpers the live-operations pages share: showing a part that may be missing, the event
// hub, and whether the main menu is up.

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/core/EventManager.h"
#include "game/race/GameManager.h"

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

// From a race's start until the return routine back to the menu ends, the menu is not up.
inline bool MainMenuUp() {
    const GameManager* session = GameManager::instance.get().get();
    return session && session->IsMainPageOpened;
}

}  // namespace zandrove::liveops
