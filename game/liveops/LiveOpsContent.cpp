/*
 * Supplies the live-operations features with their pictures, templates, hub parts and manager
 * objects. Register fills the world's registries, so that later code can ask for the content by
 * name. BuildHubParts works on a hub whose UIManager already holds its menu and battle pass bar,
 * and stores page templates in it for later use. PlaceManagers creates the objects that carry the
 * quest, stamina and timed-activity logic.
 */
#include "game/liveops/LiveOpsContent.h"

#include <string>

#include "engine/assets/ResourceRegistry.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/liveops/BattlePassProcess.h"
#include "game/liveops/FestivaIActivityUI.h"
#include "game/liveops/FestivalsActivityPreheatUI.h"
#include "game/liveops/BattlePassUI.h"
#include "game/liveops/QuestManager.h"
#include "game/liveops/QuestPageUI.h"
#include "game/liveops/StaminaPages.h"
#include "game/liveops/StaminaSystem.h"
#include "game/liveops/SuitActivityUI.h"
#include "game/liveops/TimeLimitedActivityManager.h"
#include "game/liveops/VIPWelfareUI.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/screens/hub/UIManager.h"

namespace zandrove::LiveOpsContent {

namespace {

constexpr const char* kPictures[] = {"Quest/box_closed", "Quest/box_smoke", "Quest/icon_diamond", "Quest/icon_gold",
                                     "Stamina/icon_stamina", "Stamina/bar_fill", "BattlePass/locked",
                                     "BattlePass/unlocked", "TLActivity/btn_green", "TLActivity/btn_yellow",
                                     "TLActivity/btn_grey", "TLActivity/icon_ad",
                                     "ActivityIcon/Rider_037_1", "ActivityIcon/Rider_037_2",
                                     "ActivityIcon/Bike_109_1", "ActivityIcon/Bike_109_2"};

}  // namespace

void Register(engine::World& world) {
    engine::ResourceRegistry& registry = world.Get<engine::ResourceRegistry>();
    for (const char* path : kPictures) {
        const std::string name(path);
        // The full path is the key, while the sprite's own name is the part after the last slash:
        // "Quest/box_closed" yields "box_closed". A path without a slash would keep its whole
        // name, as npos + 1 wraps to 0.
        registry.Add(name, engine::Sprite{name.substr(name.rfind('/') + 1), 128, 128});
    }
    engine::Templates::Register(world, kQuestBoxSmoke, [](engine::GameObject* root) {
        engine::Image* smoke = PageBuilder::ImageAt(root, "", engine::Vector2(0, 0), engine::Vector2(200, 200));
        smoke->SetRaycastTarget(false);
    });
    // The suit offer the menu's entrance opens, and its free-try variant that nothing opens yet.
    for (bool tryVariant : {false, true}) {
        const engine::Template page = SuitActivityUI::Template(tryVariant);
        // The template is captured by value because the loop's local is gone by the time a
        // registered builder runs later.
        engine::Templates::Register(world, page.name(), [page](engine::GameObject* root) { page.Build(root); });
    }
}

void BuildHubParts(engine::GameObject* hub, UIManager* manager) {
    if (!hub || !manager) return;
    // These assignments only hand over templates; no page object is made from them here. The quest
    // page further down is the exception and is instantiated straight away.
    manager->FestivaIActivityUIPrefab = FestivaIActivityUI::Template();
    manager->FestivalsActivityPreheatUIPrefab = FestivalsActivityPreheatUI::Template();
    // A hub without a menu or without a battle pass bar simply goes without that part, so both
    // references have to be set before this call.
    if (engine::GameObject* menu = manager->MainUI.get()) StaminaUI::Build(menu, "Panel/StaminaUI");
    if (engine::Transform* bar = manager->battlePassProcess.get()) BattlePassProcess::Attach(bar->gameObject());
    manager->BattlePassUIPref = BattlePassUI::Template();
    manager->VIPWelfareUIPrefab = VIPWelfareUI::Template();
    engine::GameObject* page = engine::Instantiate(QuestPageUI::Template(), hub->transform());
    page->SetName("QuestPage");
    page->SetActive(false);
    manager->QuestPage = engine::Ref<engine::GameObject>(page);
}

void PlaceManagers(engine::World& world) {
    // Nothing here looks for managers that already exist, so a second call on the same world would
    // add a second set.
    world.CreateGameObject("QuestManager")->AddComponent<QuestManager>();
    world.CreateGameObject("StaminaSystem")->AddComponent<StaminaSystem>();
    world.CreateGameObject("TimeLimitedActivityManager")->AddComponent<TimeLimitedActivityManager>();
}

}  // namespace zandrove::LiveOpsContent
