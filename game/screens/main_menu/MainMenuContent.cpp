/*
 * Puts the main menu's pictures and templates into the engine's registries by path, then hands the
 * hub the templates it keeps as fields. Register gathers the map pictures from the Level table,
 * adds the fixed sprites, and registers the exit dialog, guide panel, ad countdown and level slot.
 * Fill looks the guide panel and the countdown up again by the same paths, so Register has to run
 * before it. The SuitActivityUI template is looked up by its own name and must also be registered
 * by then.
 */
#include "game/screens/main_menu/MainMenuContent.h"

#include <set>
#include <string>

#include "engine/assets/ResourceRegistry.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Text.h"
#include "game/core/GameData.h"
#include "game/liveops/AnnouncementUI.h"
#include "game/liveops/DynamicAnnouncementUI.h"
#include "game/liveops/SuitActivityUI.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/screens/hub/UIManager.h"
#include "game/screens/main_menu/UIMainLevelPlane.h"
#include "game/screens/main_menu/UIQuestGameTips.h"

namespace zandrove::MainMenuContent {

namespace {

using engine::Vector2;

constexpr const char* kStripPictures[] = {
    "slot_completed", "slot_uncompleted", "slot_current", "slot_reward",  "slot_stuck",   "tips_completed",
    "tips_spin",      "tips_superspin",   "tips_magnet",  "tips_double",  "tips_fuel",    "tips_rainbow",
    "tips_shield",    "tips_n2o"};

// The registry key is the full path, while the sprite's own name is the part after the last slash:
// "LevelPlane/slot_current" gives a sprite named "slot_current". A path with no slash is used
// whole.
void AddSprite(engine::ResourceRegistry& registry, const std::string& path, int w, int h) {
    const size_t slash = path.rfind('/');
    registry.Add(path, engine::Sprite{slash == std::string::npos ? path : path.substr(slash + 1), w, h});
}

engine::Template FunctionGuide() {
    return engine::Template("FunctionGuide", [](engine::GameObject* root) {
        PageBuilder::Stretch(root, "");
        PageBuilder::Blocker(root, "Dim", engine::Color(0, 0, 0, 0.6f));
        engine::Image* finger = PageBuilder::ImageAt(root, "FingerSprite", Vector2(0, 0), Vector2(80, 80));
        // The finger is drawn above the dim layer, so it gives up raycasts to keep from taking
        // touches itself.
        finger->SetRaycastTarget(false);
        engine::Text* hint = PageBuilder::Label(root, "FingerSprite/Text", "Guide_ForceUpgrade", Vector2(0, 90),
                                                Vector2(400, 60), 28);
        hint->gameObject()->SetActive(false);
    });
}

engine::Template AdCountDown() {
    return engine::Template("AdCountDown", [](engine::GameObject* root) {
        PageBuilder::TextAt(root, "Text", Vector2(0, 0), Vector2(60, 40), 26)->SetText("9");
    });
}

}  // namespace

void Register(engine::World& world) {
    engine::ResourceRegistry& registry = world.Get<engine::ResourceRegistry>();
    // A set, because many levels share a map picture and it needs adding once. The reward road is
    // seeded by hand since the strip draws it for reward levels in place of their row's mapIcon;
    // without GameData it is the one map registered.
    std::set<std::string> maps{"coinsroad"};
    if (const GameData* data = GameData::Instance())
        for (const LevelEntity& row : data->LevelDataBase.Entities) maps.insert(row.mapIcon);
    for (const std::string& map : maps) AddSprite(registry, "MapRectangleIcon/" + map, 660, 90);
    for (const char* picture : kStripPictures) AddSprite(registry, std::string(kStripFolder) + picture, 56, 56);
    AddSprite(registry, "AdIcon/icon_ad", 48, 48);
    // The announcement popup's reward pictures.
    for (int id : DynamicAnnouncementUI::kPictureIds) AddSprite(registry, "Announcement/Reward_" + std::to_string(id), 100, 100);
    AddSprite(registry, "MainMenu/more_normal", 80, 80);
    AddSprite(registry, "MainMenu/more_open", 80, 80);
    AddSprite(registry, "AdIcon/icon_loading2", 48, 48);
    auto add = [&world](const char* path, const engine::Template& source) {
        // The lambda keeps its own copy of the template, because the arguments passed to add below
        // are temporaries.
        engine::Templates::Register(world, path, [source](engine::GameObject* root) { source.Build(root); });
    };
    add(kQuitGameBox, UIQuestGameTips::Template());
    add(kFunctionGuide, FunctionGuide());
    add(kAdCountDown, AdCountDown());
    add(kLevelSlot, UILevelInfoComponent::Template());
}

void Fill(UIManager* hub) {
    if (!hub) return;
    hub->FunctionGuidePrefab = engine::Templates::Find(kFunctionGuide);
    hub->AnnouncementUIPrefab = AnnouncementUI::Template();
    hub->SuitActivityUIPrefab = engine::Templates::Find(SuitActivityUI::kTemplateName);
    hub->AdCountDown = engine::Templates::Find(kAdCountDown);
}

}  // namespace zandrove::MainMenuContent
