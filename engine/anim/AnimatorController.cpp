/*
 * Looks up states and parameters by a linear scan that gives an index or -1, and keeps controllers
 * in a map by name, from which Find hands out shared pointers.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/log/Debug.h"

namespace engine {

int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    // The size test comes first so that the dot's index is in range and a name follows it: "Base
    // Layer.Idle" is cut to "Idle", while "Base Layer." falls through to -1.
    if (name.size() > layerName.size() + 1 && name.substr(0, layerName.size()) == layerName &&
        name[layerName.size()] == '.') {
        std::string_view shortName = name.substr(layerName.size() + 1);
        for (size_t i = 0; i < states.size(); ++i)
            if (states[i].name == shortName) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

void AnimatorControllers::Register(AnimatorControllerPtr controller) {
    if (!controller) return;
    if (controller->name.empty()) {
        Debug::LogWarning("AnimatorControllers: a controller without a name was not registered");
        return;
    }
    // A later controller of the same name replaces the earlier one, which lives on while others
    // hold it.
    byName_[controller->name] = std::move(controller);
}

AnimatorControllerPtr AnimatorControllers::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    if (it == byName_.end()) {
        Debug::LogWarning("AnimatorControllers: no controller named '" + std::string(name) + "'");
        return nullptr;
    }
    return it->second;
}

}  // namespace engine
