#pragma once
// The AI rider template "AI/AIRider" (brain and body, the bike colliders tagged "bike_collider",
// the rank, name and flag panel, the wrecks, the avatar holders, the explosions and the trail)
// and the country flags "CountryIcon/icon_country_NN" of the AI name table.

#include <string_view>

namespace engine {
class World;
}

namespace zandrove::AIRiderContent {

inline constexpr std::string_view kTemplatePath = "AI/AIRider";
// The flags drawn, numbered from 1 as the name table's `countryId`.
inline constexpr int kCountries = 13;

void Register(engine::World& world);

}  // namespace zandrove::AIRiderContent
