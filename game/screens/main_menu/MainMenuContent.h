#pragma once
// What the main menu loads by path: the map pictures of every map in the Level table in force and
// the reward road's, the level strip's pictures, the ad button's two icons, and the templates of
// the exit dialog, the guide panel, the ad countdown and the strip's slot.

namespace engine {
class World;
}

namespace zandrove {
class UIManager;
}

namespace zandrove::MainMenuContent {

inline constexpr const char* kQuitGameBox = "MainMenu/QuitGameBox";
inline constexpr const char* kFunctionGuide = "MainMenu/FunctionGuide";
inline constexpr const char* kAdCountDown = "MainMenu/AdCountDown";
inline constexpr const char* kLevelSlot = "MainMenu/LevelSlot";
inline constexpr const char* kStripFolder = "LevelPlane/";

void Register(engine::World& world);
// The hub's main-menu templates.
void Fill(UIManager* hub);

}  // namespace zandrove::MainMenuContent
