#include "engine/core/Component.h"

#include <typeindex>
#include <unordered_map>

#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

namespace detail {

uint32_t ComponentClassKey(const Component& component) {
    static std::unordered_map<std::type_index, uint32_t> keys;
    const auto key = static_cast<uint32_t>(keys.size() + 1);
    component.classKey_ = keys.try_emplace(std::type_index(typeid(component)), key).first->second;
    return component.classKey_;
}

}  // namespace detail

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }
World& Component::world() const { return gameObject_->world(); }
std::string_view Component::name() const { return gameObject_ ? gameObject_->name() : std::string_view{}; }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view tag) const { return gameObject_ && gameObject_->CompareTag(tag); }

}  // namespace engine
