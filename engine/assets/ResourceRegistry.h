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
    // A shared handle to the value (a Sprite as the SpritePtr an image holds), or null.
    template <class T>
    std::shared_ptr<const T> Share() const {
        if (type != typeid(T)) return nullptr;
        return std::shared_ptr<const T>(value, static_cast<const T*>(value.get()));
    }
};

class ResourceRegistry : public WorldService {
  public:
    explicit ResourceRegistry(World& world);

    // Registers the resource of type T at path; one already there is overwritten in place, so
    // those holding it see the new value.
    template <class T>
    std::shared_ptr<const T> Add(std::string path, T value) {
        std::vector<Resource>& at = entries_[path];
        for (Resource& r : at) {
            if (r.type == typeid(T)) {
                *static_cast<T*>(r.value.get()) = std::move(value);
                return r.Share<T>();
            }
        }
        at.push_back(Resource{std::move(path), typeid(T), std::make_shared<T>(std::move(value))});
        return at.back().Share<T>();
    }

    // The first resource registered at path, or null (not counted as missing: Resources does).
    const Resource* Find(std::string_view path) const;
    template <class T>
    std::shared_ptr<const T> Find(std::string_view path) const {
        auto it = entries_.find(path);
        if (it == entries_.end()) return nullptr;
        for (const Resource& r : it->second)
            if (r.type == typeid(T)) return r.Share<T>();
        return nullptr;
    }
    // Everything at `folder` itself and below it, in path order ("" is everything).
    std::vector<const Resource*> Under(std::string_view folder) const;
    size_t size() const;

  private:
    std::map<std::string, std::vector<Resource>, std::less<>> entries_;
};

}  // namespace engine
