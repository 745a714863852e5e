/*
 * Makes the shop's pages available by path and hands two of them to the hub. Register must run
 * before Fill, which looks up the paths registered there.
 */
#include "game/garage_shop/shop/ShopContent.h"

#include <string>

#include "engine/assets/Templates.h"
#include "engine/physics/LayerMask.h"
#include "game/garage_shop/shop/ShopUI.h"
#include "game/garage_shop/shop/SkinDiscountUI.h"
#include "game/rewards/ReceiveAwardPanel.h"
#include "game/screens/hub/UIManager.h"

namespace zandrove::ShopContent {

// The layer is named only if no layer bears that name yet. Each builder keeps its own copy of the
// template, since the argument is gone after the call.
void Register(engine::World& world) {
    (void)world;
    if (engine::LayerMask::NameToLayer("rawImage") < 0) engine::LayerMask::SetLayerName(kRawImageLayer, "rawImage");
    auto add = [&world](const char* path, const engine::Template& source) {
        engine::Templates::Register(world, path, [source](engine::GameObject* root) { source.Build(root); });
    };
    add(kShopUI, ShopUI::Template());
    add(kSkinDiscountUI, SkinDiscountUI::Template());
    add(kReceiveAwardPanel, ReceiveAwardPanel::Template());
}

void Fill(UIManager* hub) {
    if (!hub) return;
    hub->ShopUIPrefab = engine::Templates::Find(kShopUI);
    hub->SkinDiscountUIPrefab = engine::Templates::Find(kSkinDiscountUI);
}

}  // namespace zandrove::ShopContent
