#pragma once
// The main scene's interface root, made by the scene's builder: the "Canvas" with the hub object
// "UIManager" (the hub and its audio source), and under the hub the main menu `MainUI`, the coin
// and diamond displays, the double-coin badge, the fade mask "OverMask", the touch mask and the
// shared look `UIConfig`. The hub makes its popup and tips hosts itself when it wakes.

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace zandrove::HubCanvas {

// Builds the canvas with the hub inactive, sets the hub's fields, then wakes it. Returns the canvas.
engine::GameObject* Build(engine::World& world);

}  // namespace zandrove::HubCanvas
