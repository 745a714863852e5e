/*
 * Forwards path lookups to the active world's registry and records single loads that find nothing.
 */
#include "engine/assets/Resources.h"

#include "engine/log/Debug.h"

namespace engine {

ResourceRegistry* Resources::Registry() {
    World* w = World::Active();
    return w ? &w->Get<ResourceRegistry>() : nullptr;
}

void Resources::Missing(std::string_view path) {
    // Without an active world there is no counter either, so each such load logs an error.
    if (MissingAssets* m = MissingAssets::Active())
        m->Report("resource", path);
    else
        Debug::LogError("Resources: no active world to load '" + std::string(path) + "' from");
}

const Resource* Resources::Load(std::string_view path) {
    ResourceRegistry* r = Registry();
    const Resource* found = r ? r->Find(path) : nullptr;
    if (!found) Missing(path);
    return found;
}

// A folder with nothing in it, or no active world, gives an empty list and, unlike Load, reports
// nothing.
std::vector<const Resource*> Resources::LoadAll(std::string_view folder) {
    ResourceRegistry* r = Registry();
    return r ? r->Under(folder) : std::vector<const Resource*>{};
}

}  // namespace engine
