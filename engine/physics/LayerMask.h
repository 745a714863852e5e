#pragma once
// Layers: 32 numbered slots, some of them named. The names are a table of the active world
// (each World starts with the defaults below) so content can name more and tests start clean.
//
// Defaults: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI", and the
// game's own 8 "Ground" and 9 "BoostPlatform".

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/World.h"

namespace engine {

struct LayerMask {
    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int v) : value(v) {}  // NOLINT: a mask field takes a plain int
    constexpr operator int() const { return value; }

    // The number of a named layer, or -1.
    static int NameToLayer(std::string_view name);
    // The name of a layer, or "" when it has none (or the number is outside 0..31).
    static std::string LayerToName(int layer);
    // The mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    // Names (or renames) a layer of the active world; "" removes the name.
    static void SetLayerName(int layer, std::string name);
};

// The layer names of one world.
class LayerNames : public WorldService {
  public:
    static constexpr int kGround = 8;
    static constexpr int kBoostPlatform = 9;

    LayerNames();
    explicit LayerNames(World& /*world*/) : LayerNames() {}
    const std::string& Name(int layer) const;
    int Find(std::string_view name) const;
    void Set(int layer, std::string name);

  private:
    std::array<std::string, 32> names_;
};

}  // namespace engine
