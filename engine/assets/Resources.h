#pragma once
// Loading packaged resources by path, as game code does: from the active world's
// ResourceRegistry. A path that holds nothing (of the type asked for) gives null and is counted
// by MissingAssets (logged once).
//
//   TemplatePtr coin = Resources::Load<Template>("land_15");
//   GameObject* obj = Instantiate(coin, parent);
//   image->sprite = Resources::Load<Sprite>("SkinIcon/1001_lock");  // a SpritePtr

#include <memory>
#include <string_view>
#include <vector>

#include "engine/assets/MissingAssets.h"
#include "engine/assets/ResourceRegistry.h"

namespace engine {

class Resources {
  public:
    static const Resource* Load(std::string_view path);
    template <class T>
    static std::shared_ptr<const T> Load(std::string_view path) {
        ResourceRegistry* r = Registry();
        std::shared_ptr<const T> found = r ? r->Find<T>(path) : nullptr;
        if (!found) Missing(path);
        return found;
    }
    // Everything at and below the folder, in path order.
    static std::vector<const Resource*> LoadAll(std::string_view folder);
    template <class T>
    static std::vector<std::shared_ptr<const T>> LoadAll(std::string_view folder) {
        std::vector<std::shared_ptr<const T>> out;
        for (const Resource* r : LoadAll(folder))
            if (auto p = r->Share<T>()) out.push_back(std::move(p));
        return out;
    }

    // Resources are shared handles that free themselves with their last holder, so releasing what
    // nothing references has nothing left to do; callers keep the call where the game makes it.
    static void UnloadUnusedAssets() {}

    // The active world's registry (null without an active world).
    static ResourceRegistry* Registry();

  private:
    static void Missing(std::string_view path);
};

}  // namespace engine
