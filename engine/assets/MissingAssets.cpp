/*
 * Collects failed lookups as one entry per distinct "kind name" key, kept in first-missed order.
 * The FindChild helpers feed it: with a parent they report to that object's own world, without one
 * to the active world if there is one.
 */
#include "engine/assets/MissingAssets.h"

#include "engine/log/Debug.h"

namespace engine {

MissingAssets::MissingAssets(World& /*world*/) {}

void MissingAssets::Report(std::string_view kind, std::string_view name) {
    std::string key = std::string(kind) + " " + std::string(name);
    // A repeat only raises the count and returns, so the warning below appears once per key until
    // Reset.
    for (auto& e : entries_) {
        if (e.name == key) {
            ++e.times;
            return;
        }
    }
    Debug::LogWarning("Missing " + std::string(kind) + " '" + std::string(name) + "'");
    entries_.push_back({std::move(key), 1});
}

// Expects the joined key: after Report("child", "Car/Wheel"), ask for "child Car/Wheel"; the bare
// path gives 0.
int MissingAssets::Misses(std::string_view name) const {
    for (const auto& e : entries_)
        if (e.name == name) return e.times;
    return 0;
}

std::vector<std::string> MissingAssets::Names() const {
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (const auto& e : entries_) out.push_back(e.name);
    return out;
}

MissingAssets* MissingAssets::Active() {
    World* w = World::Active();
    return w ? &w->Get<MissingAssets>() : nullptr;
}

Transform* FindChild(Transform* parent, std::string_view path) {
    if (!parent) {
        if (MissingAssets* m = MissingAssets::Active()) m->Report("child", "(none)/" + std::string(path));
        return nullptr;
    }
    Transform* found = parent->Find(path);
    if (!found) {
        parent->gameObject()->world().Get<MissingAssets>().Report(
            "child", parent->gameObject()->GetName() + "/" + std::string(path));
    }
    return found;
}

GameObject* FindChildObject(Transform* parent, std::string_view path) {
    Transform* t = FindChild(parent, path);
    return t ? t->gameObject() : nullptr;
}

}  // namespace engine
