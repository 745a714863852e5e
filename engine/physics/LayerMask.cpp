/*
 * Maps layer names to numbers and masks through a table of 32 slots. The static LayerMask calls
 * use the active world's table, or a shared constant one with the default names when no world is
 * active. Renaming needs an active world, since the shared table can't be changed.
 */
#include "engine/physics/LayerMask.h"

#include "engine/log/Debug.h"

namespace engine {

namespace {

// Without a world the defaults still answer.
LayerNames* Table() {
    World* w = World::Active();
    return w ? &w->Get<LayerNames>() : nullptr;
}

const LayerNames& Defaults() {
    static const LayerNames defaults;
    return defaults;
}

}  // namespace

LayerNames::LayerNames() {
    names_[0] = "Default";
    names_[1] = "TransparentFX";
    names_[2] = "Ignore Raycast";
    names_[4] = "Water";
    names_[5] = "UI";
    names_[kGround] = "Ground";
    names_[kBoostPlatform] = "BoostPlatform";
}

const std::string& LayerNames::Name(int layer) const {
    // Name returns a reference, so the out-of-range answer must outlive the call.
    static const std::string empty;
    if (layer < 0 || layer >= 32) return empty;
    return names_[static_cast<size_t>(layer)];
}

int LayerNames::Find(std::string_view name) const {
    // Unnamed slots hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) return -1;
    // Set doesn't refuse duplicates; when two layers share a name, the lower number wins.
    for (int i = 0; i < 32; ++i)
        if (names_[static_cast<size_t>(i)] == name) return i;
    return -1;
}

void LayerNames::Set(int layer, std::string name) {
    if (layer < 0 || layer >= 32) {
        Debug::LogWarning("LayerMask: layer " + std::to_string(layer) + " is outside 0..31; not named");
        return;
    }
    names_[static_cast<size_t>(layer)] = std::move(name);
}

int LayerMask::NameToLayer(std::string_view name) {
    const LayerNames* t = Table();
    return (t ? *t : Defaults()).Find(name);
}

std::string LayerMask::LayerToName(int layer) {
    const LayerNames* t = Table();
    return (t ? *t : Defaults()).Name(layer);
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (std::string_view n : names) {
        int layer = NameToLayer(n);
        // Water (4) and Ground (8) give 16 | 256 = 272. The shift is unsigned so that layer 31
        // doesn't overflow a signed int.
        if (layer >= 0) mask |= static_cast<int>(1u << layer);
    }
    return mask;
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (LayerNames* t = Table()) {
        t->Set(layer, std::move(name));
    } else {
        Debug::LogWarning("LayerMask::SetLayerName without an active world");
    }
}

}  // namespace engine
