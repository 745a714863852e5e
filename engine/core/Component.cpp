#include "engine/core/Component.h"

#include <algorithm>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

namespace detail {

uint32_t ComponentClassKey(const Component& component) {
    // Sorted by class, with room for every class a game has made at once: a class met for the
    // first time mid-race gets its number without an allocation.
    static std::vector<std::pair<std::type_index, uint32_t>> keys = [] {
        std::vector<std::pair<std::type_index, uint32_t>> room;
        room.reserve(kFixedClasses);
        return room;
    }();
    const std::type_index type(typeid(component));
    auto at = std::lower_bound(keys.begin(), keys.end(), type,
                               [](const auto& entry, const std::type_index& t) { return entry.first < t; });
    if (at == keys.end() || at->first != type)
        at = keys.insert(at, {type, static_cast<uint32_t>(keys.size() + 1)});
    component.classKey_ = at->second;
    return component.classKey_;
}

}  // namespace detail

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }
World& Component::world() const { return gameObject_->world(); }
std::string_view Component::name() const { return gameObject_ ? gameObject_->name() : std::string_view{}; }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view tag) const { return gameObject_ && gameObject_->CompareTag(tag); }

}  // namespace engine
