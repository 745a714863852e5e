#pragma once
// The main page `MainUI` under the hub: the top group (settings, counters, level strip, name
// field), the left column (quest, VIP, sign-in, activity entrance), the bottom row (garage, shop
// with its offer bar), the battle-pass button, the timed entrances, the upgrade panel's place and
// the start button, with every red point and light strip the hub drives.

namespace engine {
class GameObject;
}

namespace zandrove {
class UIManager;
}

namespace zandrove::MainMenuCanvas {

void Build(engine::GameObject* hubObject, UIManager* hub);

}  // namespace zandrove::MainMenuCanvas
