#pragma once
// The platform services' content: the ad road's loading overlay (and, with the screens, the
// message page it opens when ads are off).

namespace engine {
class World;
}

namespace zandrove::ServicesContent {

void Register(engine::World& world);

}  // namespace zandrove::ServicesContent
