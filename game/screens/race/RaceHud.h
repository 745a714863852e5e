#pragma once
// The race screen `GameUI` and the widgets on it: the N2O gauge "SpeedEnergy (1)", the
// speedometer "SpeedMeter", the kill counter "Kills" (its text "kill"), the flip ring "FlipRing",
// the progress bar "GameLeveProgress" with the sky road's marker "RainbowPos", the rank
// "RankingText" and the coin counter "GameCoinsUI"; the kill popup's template; and the test builds'
// frame counter on the hub. The race screen is hidden until a race shows it.

#include <string_view>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace zandrove {

class UIManager;

namespace RaceHud {

inline constexpr std::string_view kKillHint = "UI/KillHint";
inline constexpr std::string_view kCoinLabel = "UI/GetCoinUI";
inline constexpr std::string_view kDiamondLabel = "UI/GetDiamondUI";
inline constexpr std::string_view kPerfect = "UI/Perfect";
inline constexpr std::string_view kNice = "UI/Nice";
inline constexpr std::string_view kJumpGuide = "UI/GetJumpGuide";
inline constexpr std::string_view kUserGuide02 = "UI/UserGuide02";
inline constexpr std::string_view kFlipForwardBack = "UI/flipRing_forwardBack";
inline constexpr std::string_view kFlipLeftRight = "UI/flipRing_leftRight";

// The kill popup, the coin and diamond labels, the landing hints and the guides;
// the flip ring's pictures.
void Register(engine::World& world);
// Builds the race screen under the hub and hands its parts to the hub.
engine::GameObject* Build(engine::GameObject* hub, UIManager* manager);

}  // namespace RaceHud
}  // namespace zandrove
