/*
 * Turns the race lights off once at start through the component on "GameSetting"; without that
 * object or component nothing happens.
 */
#include "game/garage_shop/garage/ShopOtherLightsOFF.h"

#include "engine/core/World.h"
#include "game/race/MaindirlightOnOrOff.h"

namespace zandrove {

void ShopOtherLightsOFF::Start() {
    engine::GameObject* setting = world().Find("GameSetting");
    if (auto* lights = setting ? setting->GetComponent<MaindirlightOnOrOff>() : nullptr) lights->OtherlightOff();
}

}  // namespace zandrove
