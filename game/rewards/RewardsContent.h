#pragma once
// The reward pages' content: the spin wheel's arc backgrounds and prize icons, and the hub's sounds
// of the spin wheel and the level-progress reward.

namespace engine {
class World;
}

namespace zandrove {
class UIManager;
}

namespace zandrove::RewardsContent {

void Register(engine::World& world);
// Gives the hub its reward sounds.
void Fill(UIManager* hub);

}  // namespace zandrove::RewardsContent
