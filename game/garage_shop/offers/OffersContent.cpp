/*
 * Registers a builder for each of the four try-offer pages under the page's template name, then
 * looks the same names up to fill the hub's prefab fields. Register has to run before Fill, or the
 * lookups have nothing to find.
 */
#include "game/garage_shop/offers/OffersContent.h"

#include "engine/assets/Templates.h"
#include "engine/core/World.h"
#include "game/garage_shop/offers/StartTryRewardUI.h"
#include "game/garage_shop/offers/TryBikeUI.h"
#include "game/garage_shop/offers/TryRewardUI.h"
#include "game/garage_shop/offers/TrySkinUI.h"
#include "game/screens/hub/UIManager.h"

namespace zandrove::OffersContent {

namespace {

void Add(engine::World& world, const engine::Template& page) {
    // The builder captures page by value because the argument is a temporary that is gone once
    // Register returns.
    engine::Templates::Register(world, page.name(), [page](engine::GameObject* root) { page.Build(root); });
}

}  // namespace

void Register(engine::World& world) {
    Add(world, TryRewardUI::Template());
    Add(world, TryBikeUI::Template());
    Add(world, TrySkinUI::Template());
    Add(world, StartTryRewardUI::Template());
}

void Fill(UIManager* hub) {
    if (!hub) return;
    hub->TryRewardUIPrefab = engine::Templates::Find(TryRewardUI::kTemplateName);
    hub->TryBikeUIPrefab = engine::Templates::Find(TryBikeUI::kTemplateName);
    hub->TrySkinUIPrefab = engine::Templates::Find(TrySkinUI::kTemplateName);
    hub->StartTryRewardUIPrefab = engine::Templates::Find(StartTryRewardUI::kTemplateName);
}

}  // namespace zandrove::OffersContent
