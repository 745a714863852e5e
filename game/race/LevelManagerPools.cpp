// The track pools and the objects loaded by path.

#include <array>
#include <memory>

#include "engine/assets/PoolManager.h"
#include "engine/assets/PrefabPool.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "game/race/LevelManager.h"
#include "game/race/ResPath.h"
#include "game/race/roadItem.h"

namespace zandrove {

namespace {

// One row feeds one pool: `name` keys the spawn pool, `id` finds the template's path and keys the
// maps that PoolInit fills, and the other numbers are copied into the prefab pool's settings.
struct PoolRow {
    const char* name;
    int id;
    int preload;
    int limit;
    int cullAbove;
    int cullPerPass;
};

// The road items common enough to be pooled; every other id is loaded each time it is placed.
constexpr std::array<PoolRow, 15> kPools = {{
    {"spawn15", 15, 20, 60, 40, 5},
    {"spawn16", 16, 1, 1, 1, 1},
    {"spawn17", 17, 1, 1, 1, 1},
    {"spawn10", 10, 2, 15, 10, 5},
    {"spawn100", 100, 5, 15, 10, 5},
    {"spawn101", 101, 5, 15, 10, 5},
    {"spawn102", 102, 5, 15, 10, 5},
    {"spawn103", 103, 5, 30, 10, 5},
    {"spawn104", 104, 1, 1, 1, 1},
    {"spawn201", 201, 2, 15, 10, 5},
    {"spawn202", 202, 2, 15, 10, 5},
    {"spawn203", 203, 2, 15, 10, 5},
    {"spawn204", 204, 2, 15, 10, 5},
    {"spawn205", 205, 2, 15, 10, 5},
    {"spawnJumpRoad300", 300, 1, 1, 1, 1},
}};

// The highest id in kPools is 300, so this bound turns away no row of the table; it answers for
// larger ids, such as a ramp's 16000, without a map lookup.
constexpr int kLastPooledId = 499;

}  // namespace

// A second run in the same world reuses the spawn pools and prefab pools it finds by name, and
// writes the maps again under the same keys.
void LevelManager::PoolInit() {
    engine::PoolManager& pools = world().Get<engine::PoolManager>();
    for (const PoolRow& row : kPools) {
        engine::SpawnPool* pool = pools.Has(row.name) ? pools.Get(row.name) : pools.Create(row.name);
        const std::string* path = ResPath::RoadItemPath(row.id);
        engine::TemplatePtr source = path ? engine::Resources::Load<engine::Template>(*path) : nullptr;
        // A row without a path or template writes nothing to the maps, so on a first run its id
        // stays unpooled and SpawnPooled answers null for it.
        if (!source) continue;
        if (!pool->GetPrefabPool(source->name())) {
            auto prefabPool = std::make_shared<engine::PrefabPool>(*source);
            prefabPool->preloadAmount = row.preload;
            prefabPool->limitInstances = true;
            prefabPool->limitAmount = row.limit;
            prefabPool->limitFIFO = true;
            prefabPool->cullDespawned = false;
            prefabPool->cullAbove = row.cullAbove;
            prefabPool->cullDelay = 5.0f;
            prefabPool->cullMaxPerPass = row.cullPerPass;
            pool->CreatePrefabPool(prefabPool);
        }
        roadItemTemplates[row.id] = *source;
        // The height is read from the first copy waiting in the pool, so this has to follow
        // CreatePrefabPool; with no copy waiting, 0 is stored.
        engine::PrefabPool* made = pool->GetPrefabPool(*source);
        const auto preloaded = made ? made->despawned() : std::vector<engine::GameObject*>{};
        roadItemHeights[row.id] =
            preloaded.empty() ? 0.0f : preloaded.front()->transform()->localPosition().y;
        roadSpawPoolDic[row.id] = pool;
    }
    if (!baseRoadCollision)
        baseRoadCollision = engine::Resources::Load<engine::Template>(ResPath::baseRoadResCollision);
}

// Uses find rather than [], so asking about an unknown id adds no entry. A null pool counts as not
// pooled.
bool LevelManager::IsPooled(int id) const {
    if (id > kLastPooledId) return false;
    auto it = roadSpawPoolDic.find(id);
    return it != roadSpawPoolDic.end() && it->second;
}

engine::GameObject* LevelManager::SpawnPooled(int id, const engine::Vector3& position) {
    // This test guards the [] lookups below: for an unknown id they would insert a null pool and
    // then call Spawn through it.
    if (!IsPooled(id)) return nullptr;
    engine::GameObject* item =
        roadSpawPoolDic[id]->Spawn(roadItemTemplates[id], position, engine::Quaternion::identity());
    // A box shoved in the last race comes back from the pool still moving; it stands still on
    // the new track until a rider pushes it again.
    if (engine::Rigidbody* body = item ? item->GetComponent<engine::Rigidbody>() : nullptr) {
        body->SetVelocity(engine::Vector3::zero());
        body->SetAngularVelocity(engine::Vector3::zero());
    }
    return item;
}

// An id without an entry gives 0, the same value PoolInit stores when it had no copy to measure.
float LevelManager::PooledHeight(int id) const {
    auto it = roadItemHeights.find(id);
    return it == roadItemHeights.end() ? 0.0f : it->second;
}

// `local` is relative to MapBox, so the object belongs to the current track and goes when the box
// is destroyed. Null means the template, the box or the copy is missing.
engine::GameObject* LevelManager::PlaceAt(const engine::TemplatePtr& source, const engine::Vector3& local) {
    if (!source || !MapBox) return nullptr;
    engine::GameObject* placed = engine::Instantiate(source, MapBox->transform());
    if (placed) placed->transform()->SetLocalPosition(local);
    return placed;
}

engine::GameObject* LevelManager::PlaceAtHeight(const engine::TemplatePtr& source, float x, float z) {
    if (!source || !MapBox) return nullptr;
    // A fresh copy stands where its template put it, so its height is the template's own.
    engine::GameObject* placed = engine::Instantiate(source, MapBox->transform());
    if (!placed) return nullptr;
    engine::Transform* t = placed->transform();
    t->SetLocalPosition(engine::Vector3(x, t->localPosition().y, z));
    return placed;
}

// Looks at direct children only and switches on the whole child even when its roadItem sits deeper
// or is inactive. It appends to tempList without emptying it, and `object` must not be null.
void LevelManager::CollectItemChildren(engine::GameObject* object) {
    for (engine::Transform* child : object->transform()->children()) {
        if (!child->gameObject()->GetComponentInChildren<zandrove::roadItem>(true)) continue;
        child->gameObject()->SetActive(true);
        tempList.push_back(child->gameObject());
    }
}

}  // namespace zandrove
