/*
 * Passes one world to eleven registration functions in a fixed order and keeps no state of its
 * own. The main scene calls it once GameData is active, since content is built from the tables in
 * force.
 */
#include "game/scenes/GameContent.h"

#include "engine/core/World.h"
#include "game/garage_shop/garage/GarageContent.h"
#include "game/garage_shop/shop/ShopContent.h"
#include "game/liveops/LiveOpsContent.h"
#include "game/race/RaceContent.h"
#include "game/rewards/RewardsContent.h"
#include "game/screens/hub/HubContent.h"
#include "game/screens/race/RaceHud.h"
#include "game/screens/race_end/RaceEndContent.h"
#include "game/screens/main_menu/MainMenuContent.h"
#include "game/services/ServicesContent.h"
#include "game/garage_shop/offers/OffersContent.h"

namespace zandrove::GameContent {

// An entry replaces an earlier one of the same name, so reordering the calls can change which one
// wins.
void Register(engine::World& world) {
    // One call per subsystem's content, in the order the subsystems are built.
    ServicesContent::Register(world);
    RaceContent::Register(world);
    HubContent::Register(world);
    RaceHud::Register(world);
    RaceEndContent::Register(world);
    RewardsContent::Register(world);
    MainMenuContent::Register(world);
    ShopContent::Register(world);
    GarageContent::Register(world);
    LiveOpsContent::Register(world);
    OffersContent::Register(world);
}

}  // namespace zandrove::GameContent
