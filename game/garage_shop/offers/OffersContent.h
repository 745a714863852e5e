#pragma once
// The try offers' page templates: registered once per world, handed to the hub when it is made.

namespace engine {
class World;
}

namespace zandrove {

class UIManager;

namespace OffersContent {

void Register(engine::World& world);
void Fill(UIManager* hub);

}  // namespace OffersContent
}  // namespace zandrove
