#pragma once
// The race's parts of the main canvas that the riders reach: the dash overlay "BlackCover" under
// the hub (its animator fades in "BlackCover" and back out "BlackCover_Back"), hidden until a
// revive or start-item dash shows it.

namespace engine {
class GameObject;
}

namespace zandrove {

class UIManager;

namespace RaceScreen {

void Build(engine::GameObject* hub, UIManager* manager);

}  // namespace RaceScreen
}  // namespace zandrove
