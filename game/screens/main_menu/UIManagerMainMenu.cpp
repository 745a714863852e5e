// The hub's share of the main menu. The menu's entrances, pushes and guides land with the main
// menu; until then the hub's listeners reach these, which find nothing to refresh or push.

#include "game/screens/hub/UIManager.h"

namespace zandrove {

void UIManager::RefreshShopIconSlider() {}

void UIManager::FestivalsActivityPreheatAuto() {}

// The announcement popup lands with its page; until then no announcement is due, and the return
// to the menu is told its announcement step is over.
void UIManager::OpenDynamicAnnouncementUI() { isShowDynamicAnnouncementPage = true; }

bool UIManager::IsCarportShopGuide() const { return false; }

}  // namespace zandrove
