#pragma once
// A named pool of reusable instances, one PrefabPool per template. It sits on a root object of
// the pool's name, kept across scene loads; despawned instances wait inactive under it.
//
// Spawn gives an active instance placed at the position and rotation (world), under `parent`
// when given, else under the pool object: a despawned instance when there is one, a new one
// while under the limit, and at the limit with FIFO the oldest spawned instance, which is
// despawned and spawned again (OnDisable, then OnEnable). Instances the game only deactivates
// stay spawned.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/PrefabPool.h"
#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class SpawnPool : public Component {
  public:
    const std::string& poolName() const { return poolName_; }
    Transform* group() const { return transform(); }
    const std::vector<std::shared_ptr<PrefabPool>>& prefabPools() const { return prefabPools_; }

    // Adds the template pool and preloads it. A pool already added, or another pool for the same
    // template, is refused (a warning) and false returned.
    bool CreatePrefabPool(std::shared_ptr<PrefabPool> prefabPool);
    bool HasPrefabPool(const PrefabPool* prefabPool) const;
    PrefabPool* GetPrefabPool(const Template& prefab) const;
    PrefabPool* GetPrefabPool(std::string_view prefabName) const;

    // A template without a pool here gets one with the default settings.
    GameObject* Spawn(const Template& prefab, const Vector3& position, const Quaternion& rotation,
                      Transform* parent = nullptr);
    GameObject* Spawn(const TemplatePtr& prefab, const Vector3& position, const Quaternion& rotation,
                      Transform* parent = nullptr);
    GameObject* Spawn(GameObject* prefab, const Vector3& position, const Quaternion& rotation,
                      Transform* parent = nullptr);
    // By the name of a template that has a pool here (an error line when none has).
    GameObject* Spawn(std::string_view prefabName, const Vector3& position, const Quaternion& rotation,
                      Transform* parent = nullptr);

    // Deactivates the instance and keeps it for the next Spawn; after `delay` seconds of scaled
    // time when given. An object this pool did not spawn is refused with a warning.
    bool Despawn(GameObject* instance, float delay = 0.0f);
    bool IsSpawned(const GameObject* instance) const;
    void DespawnAll();

    // Delayed despawns and culling (the PoolManager calls it every frame).
    void Tick(double now);

  private:
    friend class PoolManager;
    GameObject* SpawnFrom(PrefabPool& pool, const Vector3& position, const Quaternion& rotation,
                          Transform* parent);
    PrefabPool* PoolOf(const GameObject* instance) const;
    void DespawnNow(PrefabPool& pool, GameObject* instance);
    void StartCulling(PrefabPool& pool);
    void Cull(PrefabPool& pool);

    struct Pending {
        Ref<GameObject> instance;
        double due;
    };
    std::string poolName_;
    std::vector<std::shared_ptr<PrefabPool>> prefabPools_;
    std::vector<Pending> pending_;
};

}  // namespace engine
