// The hub's share of the main menu. The menu's entrances, pushes and guides land with the main
// menu; until then the hub's listeners reach these, which find nothing to refresh or push.

#include "game/screens/hub/UIManager.h"

namespace zandrove {

void UIManager::RefreshShopIconSlider() {}

void UIManager::FestivalsActivityPreheatAuto() {}

void UIManager::OpenDynamicAnnouncementUI() {}

bool UIManager::IsCarportShopGuide() const { return false; }

}  // namespace zandrove
