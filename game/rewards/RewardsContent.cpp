/*
 * Register puts sprites into the world's ResourceRegistry under two families of keys, "SpinArc/"
 * plus a background name and "SpinIcon/" plus an item's model name, while Fill assigns sound clips
 * to the hub it is given. Neither calls the other. Register reads the item table at the moment it
 * runs, so rows that arrive later get no icon from that call.
 */
#include "game/rewards/RewardsContent.h"

#include <string>

#include "engine/anim/AudioClip.h"
#include "engine/assets/ResourceRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Sprite.h"
#include "game/core/GameData.h"
#include "game/screens/hub/UIManager.h"

namespace zandrove::RewardsContent {

namespace {

constexpr int kIconSize = 96;
constexpr const char* kArcBackgrounds[] = {"arc_yellow", "arc_orange", "arc_red"};

}  // namespace

void Register(engine::World& world) {
    engine::ResourceRegistry& registry = world.Get<engine::ResourceRegistry>();
    // The first key comes out as "SpinArc/arc_yellow". The backgrounds need no item table, so they
    // are added even when GameData has no instance.
    for (const char* arc : kArcBackgrounds) registry.Add(std::string("SpinArc/") + arc, engine::Sprite{arc, 290, 280});
    // A prize icon for every item a wheel's pool may name, from the item table in force.
    if (const GameData* data = GameData::Instance())
        for (const ItemEntity& row : data->ItemDataBase.Entities)
            if (!row.itemModel.empty())
                registry.Add("SpinIcon/" + row.itemModel, engine::Sprite{row.itemModel, kIconSize, kIconSize});
}

void Fill(UIManager* hub) {
    if (!hub) return;
    hub->soundOfLotteryCarnival = engine::AudioClip::Create("LotteryCarnival", 1.5f);
    hub->soundOfLotterySpinClick = engine::AudioClip::Create("LotterySpinClick", 0.05f);
    hub->soundOfLotteryRewardGet = engine::AudioClip::Create("LotteryRewardGet", 1.0f);
    hub->soundOfProgressNumber = engine::AudioClip::Create("ProgressNumber", 1.0f);
    hub->soundOfProgressBikeAppear = engine::AudioClip::Create("ProgressBikeAppear", 1.0f);
}

}  // namespace zandrove::RewardsContent
