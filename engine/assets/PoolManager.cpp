/*
 * Keeps named spawn pools across scene loads and drives them through an Animate phase hook that
 * the constructor adds and the destructor removes. Create puts each pool on its own persistent
 * object; Step then ticks the pools with game time and drops entries whose object is gone.
 */
#include "engine/assets/PoolManager.h"

#include "engine/log/Debug.h"

namespace engine {

PoolManager::PoolManager(World& world) : world_(world) {
    world_.AddPhaseHook(Phase::Animate, this, [this] { Step(); });
}

PoolManager::~PoolManager() { world_.RemovePhaseHooks(this); }

SpawnPool* PoolManager::Create(std::string_view name) {
    // A dead entry reads as null here, so a name can be created again before Step has erased the
    // old entry.
    if (SpawnPool* existing = Get(name)) {
        Debug::LogWarning("PoolManager: a pool named '" + std::string(name) + "' already exists");
        return existing;
    }
    GameObject* go = world_.CreateGameObject(std::string(name));
    world_.DontDestroyOnLoad(go);
    auto* pool = go->AddComponent<SpawnPool>();
    pool->poolName_ = std::string(name);
    pools_[std::string(name)] = pool;
    return pool;
}

SpawnPool* PoolManager::Get(std::string_view name) const {
    auto it = pools_.find(name);
    return it == pools_.end() ? nullptr : it->second.get();
}

std::vector<std::string> PoolManager::Names() const {
    std::vector<std::string> out;
    for (const auto& [name, pool] : pools_)
        if (pool) out.push_back(name);
    return out;
}

void PoolManager::Step() {
    if (pools_.empty()) return;
    const double now = world_.time().time;
    for (auto it = pools_.begin(); it != pools_.end();) {
        if (SpawnPool* pool = it->second.get()) {
            pool->Tick(now);
            ++it;
        } else {
            it = pools_.erase(it);  // its object was destroyed
        }
    }
}

}  // namespace engine
