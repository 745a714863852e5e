/*
 * Walks the item catalogue and registers sprites and models under the paths built from each row's
 * type and model name, and separately hands the hub the template of the garage page. Registration
 * needs GameData with its item rows already loaded; without GameData it returns and adds nothing.
 * A path that is already registered is left alone, so running it again does no harm and an earlier
 * entry wins.
 */
#include "game/garage_shop/garage/GarageContent.h"

#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/assets/ResourceRegistry.h"
#include "engine/assets/Templates.h"
#include "engine/core/World.h"
#include "engine/ui/Sprite.h"
#include "game/core/GameData.h"
#include "game/garage_shop/garage/CarportUI.h"
#include "game/screens/hub/UIManager.h"

namespace zandrove::GarageContent {

namespace {

constexpr int kIconSize = 96;

void AddSprite(engine::ResourceRegistry& registry, const std::string& path, const std::string& name) {
    if (!registry.Find<engine::Sprite>(path)) registry.Add(path, engine::Sprite{name, kIconSize, kIconSize});
}

// The template only stores a builder: the particle system is added to the root when the builder
// runs, not at registration.
void AddModel(engine::ResourceRegistry& registry, const std::string& path, const std::string& name) {
    if (registry.Find<engine::Template>(path)) return;
    registry.Add(path, engine::Template(name, [](engine::GameObject* root) { root->AddComponent<engine::ParticleSystem>(); }));
}

}  // namespace

void Register(engine::World& world) {
    const GameData* data = GameData::Instance();
    if (!data) return;
    engine::ResourceRegistry& registry = world.Get<engine::ResourceRegistry>();
    // The upgrade buttons' backgrounds (the speed button's, the other two's, the offered one's).
    for (const char* name : {"upgrade_shallow_green", "upgrade_green", "upgrade_yellow"})
        AddSprite(registry, std::string("UI/") + name, name);
    for (const char* type : {"bike", "rider", "mark", "turbo", "action"})
        AddSprite(registry, std::string("SkinIcon/") + type + "_lock", std::string(type) + "_lock");
    for (const ItemEntity& row : data->ItemDataBase.Entities) {
        // Without a model name the path would be only a folder prefix, shared by all such rows. A
        // bike row with model "x" gives "RefitSkinIcon/x".
        if (row.itemModel.empty()) continue;
        if (row.itemType == "inGame") AddModel(registry, "ShopItems/" + row.itemModel, row.itemModel);
        // The showroom shows a tyre mark by its own model; the race draws it from "Tyres/".
        if (row.itemType == "mark") AddModel(registry, "PlayerChoose/" + row.itemModel, row.itemModel);
        if (row.itemType == "bike") AddSprite(registry, "RefitSkinIcon/" + row.itemModel, row.itemModel);
    }
}

void Fill(UIManager* hub) {
    if (hub) hub->CarportUIPrefab = CarportUI::Template();
}

}  // namespace zandrove::GarageContent
