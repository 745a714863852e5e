/*
 * Builds numbered instances from either a packaged template or a live object, and reports on the
 * lists of spawned and despawned ones. The lists hold Refs that turn null when an object is
 * destroyed elsewhere, so the getters skip such entries while Prune removes them.
 */
#include "engine/assets/PrefabPool.h"

#include <cstdio>

#include "engine/assets/Templates.h"
#include "engine/log/Debug.h"

namespace engine {

// The name is read from template_ because prefab has been moved from; template_ must stay declared
// before name_.
PrefabPool::PrefabPool(Template prefab) : template_(std::move(prefab)), name_(template_.name()) {}

PrefabPool::PrefabPool(const TemplatePtr& prefab) : PrefabPool(prefab ? *prefab : Template()) {}

PrefabPool::PrefabPool(GameObject* prefab)
    : live_(prefab), name_(prefab ? prefab->GetName() : std::string()) {}

void PrefabPool::Prune() {
    std::erase_if(spawned_, [](const Ref<GameObject>& r) { return !r; });
    std::erase_if(despawned_, [](const Ref<GameObject>& r) { return !r; });
}

namespace {
std::vector<GameObject*> Live(const std::vector<Ref<GameObject>>& list) {
    std::vector<GameObject*> out;
    for (const auto& r : list)
        if (GameObject* go = r.get()) out.push_back(go);
    return out;
}
int CountLive(const std::vector<Ref<GameObject>>& list) {
    int n = 0;
    for (const auto& r : list)
        if (r) ++n;
    return n;
}
}  // namespace

std::vector<GameObject*> PrefabPool::spawned() const { return Live(spawned_); }
std::vector<GameObject*> PrefabPool::despawned() const { return Live(despawned_); }
int PrefabPool::spawnedCount() const { return CountLive(spawned_); }
int PrefabPool::despawnedCount() const { return CountLive(despawned_); }

GameObject* PrefabPool::MakeInstance(Transform* parent, const Vector3* position, const Quaternion* rotation) {
    char number[16];
    // Pads to three digits: 7 gives 007, while 1000 keeps its four.
    std::snprintf(number, sizeof number, "%03d", nextNumber_);
    std::string name = name_ + "(Clone)" + number;
    GameObject* go = nullptr;
    // A packaged template takes precedence; the live object is looked up afresh each time, as it
    // may have been destroyed.
    if (template_) {
        go = Templates::Build(parent->gameObject()->world(), template_, parent, position, rotation, &name);
    } else if (GameObject* live = live_.get()) {
        go = Templates::Copy(live, parent, position, rotation, nullptr, &name);
    } else {
        Debug::LogError("PrefabPool '" + name_ + "': its template is missing");
        return nullptr;
    }
    // Only a successful build uses up a number.
    if (go) ++nextNumber_;
    return go;
}

}  // namespace engine
