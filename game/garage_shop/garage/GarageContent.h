#pragma once
// The garage's content: the page template on the hub, and the resources its catalogue loads by path
// that no other subsystem registers (prop models, tyre-mark showroom models, lock covers, refit
// pictures).

namespace engine {
class World;
}

namespace zandrove {
class UIManager;
}

namespace zandrove::GarageContent {

void Register(engine::World& world);
void Fill(UIManager* hub);

}  // namespace zandrove::GarageContent
