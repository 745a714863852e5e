#pragma once
// What the shop loads by path: its page template ("Shop/ShopUI"), the skin discount page
// ("Shop/SkinDiscountUI"), the award panel ("Shop/ReceiveAwardPanel"), and the render layer
// "rawImage" its stage camera draws.

namespace engine {
class World;
}

namespace zandrove {
class UIManager;
}

namespace zandrove::ShopContent {

inline constexpr const char* kShopUI = "Shop/ShopUI";
inline constexpr const char* kSkinDiscountUI = "Shop/SkinDiscountUI";
inline constexpr const char* kReceiveAwardPanel = "Shop/ReceiveAwardPanel";
// The layer the showroom stages draw into their page's picture.
inline constexpr int kRawImageLayer = 10;

void Register(engine::World& world);
// The hub's shop templates.
void Fill(UIManager* hub);

}  // namespace zandrove::ShopContent
