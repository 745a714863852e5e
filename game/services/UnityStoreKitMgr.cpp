/*
 * Finds or creates, on demand, the one component held in `_instance`.
 */
#include "game/services/UnityStoreKitMgr.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace zandrove {

// Returns null while no world is active, so callers must check; a later call tries again because
// nothing was stored.
UnityStoreKitMgr* UnityStoreKitMgr::Instance() {
    if (UnityStoreKitMgr* existing = _instance.get().get()) return existing;
    engine::World* world = engine::World::Active();
    if (!world) return nullptr;
    engine::GameObject* go = world->CreateGameObject(kObjectName);
    world->DontDestroyOnLoad(go);
    UnityStoreKitMgr* manager = go->AddComponent<UnityStoreKitMgr>();
    _instance = manager;
    return manager;
}

}  // namespace zandrove
