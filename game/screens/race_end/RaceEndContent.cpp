/*
 * Supplies what the race-end pages need in three steps: Register stores sprites and the page
 * template in the world, Fill hands the hub that template, and Build creates the pages. Fill looks
 * the template up by the name Register files it under, so Register has to run first.
 */
#include "game/screens/race_end/RaceEndContent.h"

#include <string>

#include "engine/assets/ResourceRegistry.h"
#include "engine/assets/Templates.h"
#include "engine/core/World.h"
#include "engine/ui/Sprite.h"
#include "game/screens/hub/UIManager.h"
#include "game/rewards/KeyOpenChest.h"
#include "game/screens/race_end/ResultRewardUI.h"
#include "game/screens/race_end/UIResultPage.h"
#include "game/screens/race_end/UnlockSceneUI.h"

namespace zandrove::RaceEndContent {

namespace {

// The maps with a new-map picture: their circle icon and their trap.
constexpr const char* kMapIcons[] = {"map_highway66", "map_hawaii", "map_farmgrass", "map_wildwest"};
constexpr int kIconSize = 256;

}  // namespace

void Register(engine::World& world) {
    engine::ResourceRegistry& registry = world.Get<engine::ResourceRegistry>();
    for (const char* icon : kMapIcons) {
        registry.Add(std::string("MapCircleIcon/") + icon, engine::Sprite{icon, kIconSize, kIconSize});
        // For "map_hawaii" the two keys are "MapCircleIcon/map_hawaii" and
        // "MapTrapIcon/map_hawaii_trap".
        const std::string trap = std::string(icon) + "_trap";
        registry.Add("MapTrapIcon/" + trap, engine::Sprite{trap, kIconSize, kIconSize});
    }
    // The builder captures the template by value because it is called after this local has gone
    // out of scope.
    const engine::Template page = UnlockSceneUI::Template();
    engine::Templates::Register(world, UnlockSceneUI::kTemplateName,
                                [page](engine::GameObject* root) { page.Build(root); });
}

void Fill(UIManager* hub) {
    if (!hub) return;
    hub->UnlockSceneUIPrefab = engine::Templates::Find(UnlockSceneUI::kTemplateName);
}

void Build(engine::GameObject* hub, UIManager* manager) {
    UIResultPage::BuildPage(hub, manager);
    ResultRewardUI::BuildPage(hub, manager);
    KeyOpenChest::BuildPage(hub);
}

}  // namespace zandrove::RaceEndContent
