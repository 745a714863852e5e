/*
 * Hands out instances from its prefab pools and takes them back, moving each between a pool's
 * spawned and despawned lists and switching it on or off. The Spawn overloads find the prefab
 * pool, creating it when a template or object has none yet, and meet in SpawnFrom. Immediate,
 * delayed and mass despawning meet in DespawnNow, which may start culling. Delayed despawns and
 * culling progress only through Tick, whose time must come from the game clock that stamped their
 * due times.
 */
#include "engine/assets/SpawnPool.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/log/Debug.h"

namespace engine {

bool SpawnPool::CreatePrefabPool(std::shared_ptr<PrefabPool> prefabPool) {
    if (!prefabPool) return false;
    // A set pool_ marks the PrefabPool as taken, by this SpawnPool or another.
    if (HasPrefabPool(prefabPool.get()) || prefabPool->pool_) {
        Debug::LogWarning("SpawnPool '" + poolName_ + "': the pool of '" + prefabPool->prefabName() +
                          "' is already created");
        return false;
    }
    for (const auto& p : prefabPools_) {
        if ((prefabPool->template_ && p->HasTemplate(prefabPool->template_)) ||
            (prefabPool->live_ && p->HasTemplate(prefabPool->live_.get()))) {
            Debug::LogWarning("SpawnPool '" + poolName_ + "': '" + prefabPool->prefabName() +
                              "' already has a pool here");
            return false;
        }
    }
    PrefabPool& pool = *prefabPool;
    pool.pool_ = this;
    prefabPools_.push_back(std::move(prefabPool));
    // Preloaded instances wake now (Awake, OnEnable), then wait despawned.
    int preload = pool.preloadAmount;
    if (pool.limitInstances && preload > pool.limitAmount) {
        Debug::LogWarning("SpawnPool '" + poolName_ + "': preloading only the limit of " +
                          std::to_string(pool.limitAmount) + " '" + pool.prefabName() + "'");
        preload = pool.limitAmount;
    }
    for (int i = 0; i < preload; ++i) {
        GameObject* go = pool.MakeInstance(group(), nullptr, nullptr);
        if (!go) break;
        go->SetActive(false);
        pool.despawned_.emplace_back(go);
    }
    return true;
}

bool SpawnPool::HasPrefabPool(const PrefabPool* prefabPool) const {
    for (const auto& p : prefabPools_)
        if (p.get() == prefabPool) return true;
    return false;
}

PrefabPool* SpawnPool::GetPrefabPool(const Template& prefab) const {
    for (const auto& p : prefabPools_)
        if (p->HasTemplate(prefab)) return p.get();
    return nullptr;
}

// Two pools can share a name, since only templates are checked for duplicates; the first created
// wins.
PrefabPool* SpawnPool::GetPrefabPool(std::string_view prefabName) const {
    for (const auto& p : prefabPools_)
        if (p->prefabName() == prefabName) return p.get();
    return nullptr;
}

GameObject* SpawnPool::Spawn(const Template& prefab, const Vector3& position, const Quaternion& rotation,
                             Transform* parent) {
    if (!prefab) {
        Debug::LogError("SpawnPool '" + poolName_ + "': Spawn of a missing template");
        return nullptr;
    }
    PrefabPool* pool = GetPrefabPool(prefab);
    if (!pool) {
        // A pool made on demand has the default settings, so one instance is preloaded and
        // SpawnFrom takes that one. The raw pointer stays valid after the move: the pool is new
        // and the lookup found no match, so CreatePrefabPool stores it.
        auto made = std::make_shared<PrefabPool>(prefab);
        pool = made.get();
        CreatePrefabPool(std::move(made));
    }
    return SpawnFrom(*pool, position, rotation, parent);
}

GameObject* SpawnPool::Spawn(const TemplatePtr& prefab, const Vector3& position, const Quaternion& rotation,
                             Transform* parent) {
    return Spawn(prefab ? *prefab : Template(), position, rotation, parent);
}

GameObject* SpawnPool::Spawn(GameObject* prefab, const Vector3& position, const Quaternion& rotation,
                             Transform* parent) {
    if (!prefab) {
        Debug::LogError("SpawnPool '" + poolName_ + "': Spawn of a missing object");
        return nullptr;
    }
    // The object itself is the key: another object of the same name gets a pool of its own.
    PrefabPool* pool = nullptr;
    for (const auto& p : prefabPools_)
        if (p->HasTemplate(prefab)) pool = p.get();
    if (!pool) {
        auto made = std::make_shared<PrefabPool>(prefab);
        pool = made.get();
        CreatePrefabPool(std::move(made));
    }
    return SpawnFrom(*pool, position, rotation, parent);
}

GameObject* SpawnPool::Spawn(std::string_view prefabName, const Vector3& position, const Quaternion& rotation,
                             Transform* parent) {
    PrefabPool* pool = GetPrefabPool(prefabName);
    if (!pool) {
        Debug::LogError("SpawnPool '" + poolName_ + "': no pool of '" + std::string(prefabName) + "'");
        return nullptr;
    }
    return SpawnFrom(*pool, position, rotation, parent);
}

GameObject* SpawnPool::SpawnFrom(PrefabPool& pool, const Vector3& position, const Quaternion& rotation,
                                 Transform* parent) {
    // Removes destroyed instances first, so the list fronts taken below are not null.
    pool.Prune();
    Transform* under = parent ? parent : group();
    GameObject* go = nullptr;
    // Choices in order: the longest-waiting despawned instance, a new one below the limit, then
    // the oldest spawned one. With limitAmount 2, limitFIFO set and A, B out, the next Spawn takes
    // A and the list becomes B, A.
    if (!pool.despawned_.empty()) {
        go = pool.despawned_.front().get();
        pool.despawned_.erase(pool.despawned_.begin());
    } else if (!pool.limitInstances || pool.totalCount() < pool.limitAmount) {
        // A new instance wakes where it is spawned.
        go = pool.MakeInstance(under, &position, &rotation);
        if (!go) return nullptr;
        pool.spawned_.emplace_back(go);
        go->SetActive(true);
        return go;
    } else if (pool.limitFIFO && !pool.spawned_.empty()) {
        go = pool.spawned_.front().get();
        pool.spawned_.erase(pool.spawned_.begin());
        // Switched off so that the activation at the end is a real change and OnEnable runs again,
        // as for a despawned instance.
        go->SetActive(false);
    } else {
        Debug::LogWarning("SpawnPool '" + poolName_ + "': the limit of " + std::to_string(pool.limitAmount) +
                          " '" + pool.prefabName() + "' is reached");
        return nullptr;
    }
    Transform* t = go->transform();
    if (t->parent() != under) t->SetParent(under, true);
    t->SetPosition(position);
    t->SetRotation(rotation);
    // Placed and listed before activation, so OnEnable code sees the new position and IsSpawned
    // gives true.
    pool.spawned_.emplace_back(go);
    go->SetActive(true);
    return go;
}

// Searches the spawned lists only, so a second Despawn of an instance finds no pool and is refused
// instead of listing it twice.
PrefabPool* SpawnPool::PoolOf(const GameObject* instance) const {
    for (const auto& p : prefabPools_)
        for (const auto& r : p->spawned_)
            if (r == instance) return p.get();
    return nullptr;
}

bool SpawnPool::IsSpawned(const GameObject* instance) const { return instance && PoolOf(instance); }

bool SpawnPool::Despawn(GameObject* instance, float delay) {
    PrefabPool* pool = instance ? PoolOf(instance) : nullptr;
    if (!pool) {
        Debug::LogWarning("SpawnPool '" + poolName_ + "': '" + (instance ? instance->GetName() : "null") +
                          "' was not spawned by this pool");
        return false;
    }
    if (delay > 0.0f) {
        // The instance stays active and spawned until Tick reaches the due time: at 10.0 with a
        // delay of 2, that is 12.0.
        pending_.push_back({instance, gameObject()->world().time().time + static_cast<double>(delay)});
        return true;
    }
    DespawnNow(*pool, instance);
    return true;
}

void SpawnPool::DespawnNow(PrefabPool& pool, GameObject* instance) {
    // The lists change before the deactivation, so OnDisable code that asks IsSpawned gets false.
    std::erase_if(pool.spawned_, [&](const Ref<GameObject>& r) { return r == instance; });
    pool.despawned_.emplace_back(instance);
    instance->SetActive(false);
    if (instance->transform()->parent() != group()) instance->transform()->SetParent(group(), true);
    // Spawned instances count too: with cullAbove 50, 45 out and 6 waiting are enough to start
    // culling.
    if (pool.cullDespawned && pool.totalCount() > pool.cullAbove) StartCulling(pool);
}

void SpawnPool::DespawnAll() {
    for (const auto& p : prefabPools_) {
        // spawned() returns a copy, which the loop needs because DespawnNow erases from spawned_.
        for (GameObject* go : p->spawned()) DespawnNow(*p, go);
    }
}

void SpawnPool::StartCulling(PrefabPool& pool) {
    // A cull already scheduled keeps its time; further despawns do not push it back.
    if (pool.culling_) return;
    pool.culling_ = true;
    pool.nextCull_ = gameObject()->world().time().time + static_cast<double>(pool.cullDelay);
}

void SpawnPool::Cull(PrefabPool& pool) {
    pool.Prune();
    int pass = 0;
    World& world = gameObject()->world();
    // Only waiting instances are destroyed. With cullAbove 50, cullMaxPerPass 5 and 58 instances,
    // 20 of them waiting, the first pass leaves 53 and the second 50.
    while (pool.totalCount() > pool.cullAbove && !pool.despawned_.empty() &&
           (pool.cullMaxPerPass <= 0 || pass < pool.cullMaxPerPass)) {
        GameObject* go = pool.despawned_.front().get();
        pool.despawned_.erase(pool.despawned_.begin());
        world.Destroy(go);
        ++pass;
    }
    // The next pass is timed from the previous due time, not from now. When nothing more can go,
    // culling ends, and a later despawn can start it again.
    if (pool.totalCount() > pool.cullAbove && !pool.despawned_.empty())
        pool.nextCull_ += static_cast<double>(pool.cullDelay);
    else
        pool.culling_ = false;
}

void SpawnPool::Tick(double now) {
    if (!pending_.empty()) {
        // Moves due entries, and those whose instance is gone, to the back while keeping their
        // order.
        auto due = std::stable_partition(pending_.begin(), pending_.end(),
                                         [&](const Pending& p) { return p.due > now && p.instance; });
        // Copied out and erased first, because DespawnNow can run OnDisable code that calls
        // Despawn and changes pending_.
        std::vector<Ref<GameObject>> ready;
        for (auto it = due; it != pending_.end(); ++it) ready.push_back(it->instance);
        pending_.erase(due, pending_.end());
        for (auto& r : ready)
            if (GameObject* go = r.get())
                if (PrefabPool* pool = PoolOf(go)) DespawnNow(*pool, go);
    }
    for (const auto& p : prefabPools_)
        if (p->culling_ && now >= p->nextCull_) Cull(*p);
}

}  // namespace engine
