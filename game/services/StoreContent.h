#pragma once
// The purchase service's part of the hub: the result page and tips panel templates, and the main
// menu's remove-ads button (hidden until IAPManager::isShowNoAdUI shows it).

namespace zandrove {
class UIManager;
}

namespace zandrove::StoreContent {

void Fill(UIManager* hub);

}  // namespace zandrove::StoreContent
