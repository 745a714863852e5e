#pragma once
// The packaged resources of a world, by path ("Prefabs/Road/Coin", "Sprites/Icon/1001"): object
// templates, sprites, sound clips, text assets, any value type. Content code registers them
// (each World starts empty; the app registers its content at start, tests what they need);
// game code loads them through Resources. One path may hold one resource of each type.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/World.h"

namespace engine {

struct Resource {
    std::string path;
    std::type_index type;
    std::shared_ptr<void> value;

    template <class T>
    const T* As() const {
        return type == typeid(T) ? static_cast<const T*>(value.get()) : nullptr;
    }
};

class ResourceRegistry : public WorldService {
  public:
    explicit ResourceRegistry(World& world);

    // Registers (or replaces, keeping its address) the resource of type T at path.
    template <class T>
    const T* Add(std::string path, T value) {
        std::vector<Resource>& at = entries_[path];
        for (Resource& r : at) {
            if (r.type == typeid(T)) {
                *static_cast<T*>(r.value.get()) = std::move(value);
                return static_cast<const T*>(r.value.get());
            }
        }
        auto stored = std::make_shared<T>(std::move(value));
        const T* p = stored.get();
        at.push_back(Resource{std::move(path), typeid(T), std::move(stored)});
        return p;
    }

    // The first resource registered at path, or null (not counted as missing: Resources does).
    const Resource* Find(std::string_view path) const;
    template <class T>
    const T* Find(std::string_view path) const {
        auto it = entries_.find(path);
        if (it == entries_.end()) return nullptr;
        for (const Resource& r : it->second)
            if (const T* p = r.As<T>()) return p;
        return nullptr;
    }
    // Everything at `folder` itself and below it, in path order ("" is everything).
    std::vector<const Resource*> Under(std::string_view folder) const;
    size_t size() const;

  private:
    std::map<std::string, std::vector<Resource>, std::less<>> entries_;
};

}  // namespace engine
