#pragma once
// The race-end pages' content: their templates, the map circle icons and trap pictures of the
// new-map page, and the hub's references to them.

namespace engine {
class GameObject;
class World;
}

namespace zandrove {
class UIManager;
}

namespace zandrove::RaceEndContent {

void Register(engine::World& world);
// Gives the hub its race-end templates.
void Fill(UIManager* hub);
// Makes the ranking page, the result rewards page and the key-chest page under the hub, hidden.
void Build(engine::GameObject* hub, UIManager* manager);

}  // namespace zandrove::RaceEndContent
