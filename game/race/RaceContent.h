#pragma once
// The race's packaged content: every track object the builder loads by path (each map's road
// pieces and speed boards, the road collision, the road items by id, the hazards, the stuck-point
// jump road, the sky road and its ramps, the reward-level gold rows) and the riders' content
// (RiderContent), registered into a world.

#include <array>
#include <string_view>

namespace engine {
class World;
}

namespace zandrove::RaceContent {

// The map folders the content has, in map order.
inline constexpr std::array<std::string_view, 8> kMaps = {"Highway 66", "Hawaii",   "FarmGrass", "WildWest",
                                                          "Kyoto",      "Ice Lake", "Manhattan", "Desert"};

void Register(engine::World& world);

}  // namespace zandrove::RaceContent
