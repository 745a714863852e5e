#pragma once
// The instances of one template inside a SpawnPool, with its limits. Game code makes one with
// its settings, then hands it to SpawnPool::CreatePrefabPool, which preloads it:
//
//   auto coins = std::make_shared<PrefabPool>(Resources::Load<Template>("land_15"));
//   coins->preloadAmount = 20;
//   coins->limitInstances = true;
//   coins->limitAmount = 60;
//   coins->limitFIFO = true;
//   pool->CreatePrefabPool(coins);
//
// Instances are named after the template, "(Clone)" and the pool's running number in at least
// three digits, from 001 ("land_15(Clone)001"); numbers are never reused.

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"

namespace engine {

class SpawnPool;

class PrefabPool {
  public:
    explicit PrefabPool(Template prefab);
    explicit PrefabPool(const TemplatePtr& prefab);  // from Resources::Load<Template>
    // A live object serving as the template (copied for every instance).
    explicit PrefabPool(GameObject* prefab);

    // Instances made (and despawned) when the pool is created.
    int preloadAmount = 1;
    // With a limit, no more than limitAmount instances exist; at the limit, limitFIFO takes the
    // oldest spawned instance again, otherwise Spawn gives null.
    bool limitInstances = false;
    int limitAmount = 100;
    bool limitFIFO = false;
    // Culling destroys despawned instances beyond cullAbove, cullMaxPerPass at a time (0: all
    // at once), the first pass cullDelay seconds after the count went over, then one per cullDelay.
    bool cullDespawned = false;
    int cullAbove = 50;
    float cullDelay = 60.0f;
    int cullMaxPerPass = 5;

    bool HasTemplate(const Template& prefab) const { return prefab && prefab == template_; }
    bool HasTemplate(const GameObject* prefab) const { return prefab && live_ == prefab; }
    const std::string& prefabName() const { return name_; }
    SpawnPool* spawnPool() const { return pool_; }

    // Oldest first.
    std::vector<GameObject*> spawned() const;
    std::vector<GameObject*> despawned() const;
    int spawnedCount() const;
    int despawnedCount() const;
    int totalCount() const { return spawnedCount() + despawnedCount(); }

  private:
    friend class SpawnPool;
    GameObject* MakeInstance(Transform* parent, const Vector3* position, const Quaternion* rotation);
    void Prune();

    Template template_;
    Ref<GameObject> live_;
    std::string name_;
    SpawnPool* pool_ = nullptr;
    int nextNumber_ = 1;
    std::vector<Ref<GameObject>> spawned_;
    std::vector<Ref<GameObject>> despawned_;
    bool culling_ = false;
    double nextCull_ = 0.0;
};

}  // namespace engine
