#pragma once
// The screens' content, registered per world: the hub's sprite lists, the reward icons, the item
// icons of the item table in force, the shared look's backgrounds, and the templates of the hub
// (the popup and tips hosts, the message pages, the fly effects, the GM panel, the box page).
// The main scene's canvas takes the hub's templates and sprites from here by path.

#include <string_view>
#include <vector>

#include "engine/ui/Sprite.h"

namespace engine {
class World;
}

namespace zandrove {

class UIManager;

namespace HubContent {

// Template paths.
inline constexpr std::string_view kPopBox = "UI/PopBox";
inline constexpr std::string_view kTipsBox = "UI/TipsBox";
inline constexpr std::string_view kMessagePanel = "UI/MessagePanel";
inline constexpr std::string_view kCoinEffect = "UI/CoinEffect";
inline constexpr std::string_view kDiamondEffect = "UI/DiamondEffect";
inline constexpr std::string_view kDoubleCoinEffect = "UI/DoubleCoinEffect";
inline constexpr std::string_view kDoubleDiamondEffect = "UI/DoubleDiamondEffect";
inline constexpr std::string_view kTrophyEffect = "UI/TrophyEffect";
inline constexpr std::string_view kGMUI = "UI/GMUI";
inline constexpr std::string_view kDebugInfo = "UI/DebugInfo";
inline constexpr std::string_view kOpenBox = "UI/OpenBox";
inline constexpr std::string_view kLimitRewardBtn = "UI/MainLimitRewardBtn";

// Coins and trophies per fly effect.
inline constexpr int kCoinsPerEffect = 20;
inline constexpr int kTrophiesPerEffect = 5;

void Register(engine::World& world);
// The hub's sprite lists and templates, from the registered content.
void Fill(UIManager* hub);

}  // namespace HubContent

}  // namespace zandrove
