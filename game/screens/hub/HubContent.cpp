/*
 * Supplies the hub's sprites and templates in two steps that meet at path strings. Register puts
 * sprites and template builders into the world's registries; Fill later loads them by the same
 * paths and stores them in the hub's fields. Register must therefore run before Fill. One table,
 * SpriteLists, drives both steps for the sprite lists, while templates are named once in
 * RegisterTemplates and again in Fill.
 */
#include "game/screens/hub/HubContent.h"

#include <string>

#include "engine/anim/AudioClip.h"
#include "engine/assets/ResourceRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/World.h"
#include "game/core/GameData.h"
#include "game/rewards/LimitRewardBtn.h"
#include "game/rewards/OpenBox.h"
#include "game/rewards/RewardsContent.h"
#include "game/screens/hub/MessageManage.h"
#include "game/screens/hub/MessagePanel.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/screens/hub/PopBoxManager.h"
#include "game/screens/hub/TipsBoxManager.h"
#include "game/screens/hub/UIManager.h"
#include "game/screens/race/UIFlyEffects.h"
#include "game/screens/race_end/RaceEndContent.h"
#include "game/settings_tools/DebugInfo.h"
#include "game/settings_tools/GMUI.h"
#include "game/garage_shop/offers/OffersContent.h"

namespace zandrove::HubContent {

namespace {

constexpr int kIconSize = 96;

// A sprite list of the hub and the paths of its entries, in list order.
struct SpriteList {
    // A pointer to the hub's member, so one table row says both what to register and which list to
    // fill.
    std::vector<engine::SpritePtr> UIManager::*list;
    std::vector<const char*> paths;
};

// Positions matter, because users of these lists pick entries by index. CommonSprite repeats its
// coin and diamond so that entries 2 and 3 exist, and BoxSprites holds three closed boxes followed
// by their open forms, so closed entry 0 pairs with open entry 3.
const std::vector<SpriteList>& SpriteLists() {
    static const std::vector<SpriteList> lists = {
        {&UIManager::BtnStateSprite,
         {"UI/btn_enabled", "UI/btn_disabled", "UI/coin_enabled", "UI/coin_disabled"}},
        {&UIManager::SkilSprite, {"UI/skill_off", "UI/skill_on"}},
        {&UIManager::ItemQualityBg, {"UI/quality_basic", "UI/quality_rare", "UI/quality_epic"}},
        {&UIManager::SkinAwardQualityBg,
         {"UI/award_basic", "UI/award_rare", "UI/award_epic", "UI/award_prop"}},
        {&UIManager::CommonSprite,
         {"icon/icon_coin", "icon/icon_diamond", "icon/icon_coin", "icon/icon_diamond"}},
        {&UIManager::BoxSprites,
         {"Boxs/box_close_1", "Boxs/box_close_2", "Boxs/box_close_3", "Boxs/box_open_1", "Boxs/box_open_2",
          "Boxs/box_open_3"}},
    };
    return lists;
}

// Pictures loaded by path besides the lists: the reward icons and the shared look's backgrounds.
constexpr const char* kOtherSprites[] = {"icon/icon_ad", "icon/icon_trophy", "UIConfig/itemBG_basic",
                                         "UIConfig/itemBG_rare", "UIConfig/itemBG_epic"};

// The registry key stays the full path while the sprite is named by its last part:
// "UI/btn_enabled" is named "btn_enabled". A path without a slash is used whole.
void AddSprite(engine::ResourceRegistry& registry, const std::string& path) {
    const size_t slash = path.rfind('/');
    registry.Add(path, engine::Sprite{slash == std::string::npos ? path : path.substr(slash + 1), kIconSize,
                                      kIconSize});
}

void RegisterSprites(engine::World& world) {
    engine::ResourceRegistry& registry = world.Get<engine::ResourceRegistry>();
    // Paths repeated within a list, such as icon/icon_coin, are added twice under the same key.
    for (const SpriteList& list : SpriteLists())
        for (const char* path : list.paths) AddSprite(registry, path);
    for (const char* path : kOtherSprites) AddSprite(registry, path);
    // Every item's icon, from the item table in force.
    const GameData* data = GameData::Instance();
    // The item table must be loaded by now: without GameData no item icons are registered, and
    // rows added later are not picked up. Rows without a model name are skipped, as they would
    // give a bare "SkinIcon/" path.
    if (data)
        for (const ItemEntity& row : data->ItemDataBase.Entities)
            if (!row.itemModel.empty()) AddSprite(registry, "SkinIcon/" + row.itemModel);
}

void RegisterTemplates(engine::World& world) {
    using engine::Templates;
    // The builder captures the template by value because the sources passed below are temporaries
    // that are gone once the call ends.
    auto add = [&world](std::string_view path, const engine::Template& source) {
        Templates::Register(world, std::string(path),
                            [source](engine::GameObject* root) { source.Build(root); });
    };
    add(kPopBox, PopBoxManager::Template());
    add(kTipsBox, TipsBoxManager::Template());
    add(kMessagePanel, MessagePanel::Template());
    // This page registers itself under its own path constant, so it has no entry in HubContent.h
    // and no field in Fill.
    MessageManage::Register(world);
    // The two flags select the variant: the first is true for diamonds, the second for the double
    // effects.
    add(kCoinEffect, GetCoinUIEffect::Template("CoinEffect", kCoinsPerEffect, false, false));
    add(kDiamondEffect, GetCoinUIEffect::Template("DiamondEffect", kCoinsPerEffect, true, false));
    add(kDoubleCoinEffect, GetCoinUIEffect::Template("DoubleCoinEffect", kCoinsPerEffect, false, true));
    add(kDoubleDiamondEffect, GetCoinUIEffect::Template("DoubleDiamondEffect", kCoinsPerEffect, true, true));
    add(kTrophyEffect, GetTrophyUIEffect::Template(kTrophiesPerEffect));
    add(kGMUI, engine::Template("GMUI", [](engine::GameObject* root) {
            PageBuilder::Stretch(root, "");
            GMUI::BuildMainPanel(root);
        }));
    add(kOpenBox, OpenBox::Template());
    add(kLimitRewardBtn, LimitRewardBtn::Template());
    add(kDebugInfo, DebugInfo::Template());
}

}  // namespace

void Register(engine::World& world) {
    RegisterSprites(world);
    RegisterTemplates(world);
}

void Fill(UIManager* hub) {
    if (!hub) return;
    for (const SpriteList& list : SpriteLists()) {
        std::vector<engine::SpritePtr>& sprites = hub->*list.list;
        // Cleared first so that filling the same hub again does not append a second set. One entry
        // is pushed per path whatever the load returns, which keeps the indices aligned with the
        // table.
        sprites.clear();
        for (const char* path : list.paths) sprites.push_back(engine::Resources::Load<engine::Sprite>(path));
    }
    using engine::Templates;
    // A new template needs its path constant, an add call in RegisterTemplates and a line here.
    hub->PopBoxPrefab = Templates::Find(kPopBox);
    hub->TipsBoxPrefab = Templates::Find(kTipsBox);
    hub->MessagePanelPrefab = Templates::Find(kMessagePanel);
    hub->coinEffectPrefab = Templates::Find(kCoinEffect);
    hub->diamondEffectPrefab = Templates::Find(kDiamondEffect);
    hub->doubleCoinEffectPrefab = Templates::Find(kDoubleCoinEffect);
    hub->doubleDiamondEffectPrefab = Templates::Find(kDoubleDiamondEffect);
    hub->trophyEffectPrefab = Templates::Find(kTrophyEffect);
    hub->GMUIPrefab = Templates::Find(kGMUI);
    hub->DebugInfoPrefab = Templates::Find(kDebugInfo);
    hub->OpenBoxPrefab = Templates::Find(kOpenBox);
    hub->MainLimitRewardBtn = Templates::Find(kLimitRewardBtn);
    hub->BoxShowSound = engine::AudioClip::Create("BoxShow", 0.8f);
    hub->BoxOpenSound = engine::AudioClip::Create("BoxOpen", 1.0f);
    hub->GetRewardSound = engine::AudioClip::Create("GetReward", 0.6f);
    hub->GetKeyBoxFlySound = engine::AudioClip::Create("GetKeyBoxFly", 0.8f);
    RaceEndContent::Fill(hub);
    RewardsContent::Fill(hub);
    OffersContent::Fill(hub);
}

}  // namespace zandrove::HubContent
