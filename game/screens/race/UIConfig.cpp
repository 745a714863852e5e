/*
 * Fills a UIConfig with fixed quality colours and with sprites loaded by resource path; colours
 * and backgrounds both run basic, rare, epic.
 */
#include "game/screens/race/UIConfig.h"

#include "engine/assets/Resources.h"

namespace zandrove {

// A null config is ignored. Calling it again overwrites the same nine fields, so nothing builds
// up.
void UIConfig::Fill(UIConfig* config) {
    if (!config) return;
    config->colorItemQualityBasic = engine::Color32(0x8C, 0xD3, 0xFF, 0xFF);
    config->colorItemQualityRare = engine::Color32(0xD0, 0x8C, 0xFF, 0xFF);
    config->colorItemQualityEpic = engine::Color32(0xFF, 0xC8, 0x3C, 0xFF);
    config->iconGold = engine::Resources::Load<engine::Sprite>("icon/icon_coin");
    config->iconDiamond = engine::Resources::Load<engine::Sprite>("icon/icon_diamond");
    config->iconAD = engine::Resources::Load<engine::Sprite>("icon/icon_ad");
    config->itemBGBasic = engine::Resources::Load<engine::Sprite>("UIConfig/itemBG_basic");
    config->itemBGRare = engine::Resources::Load<engine::Sprite>("UIConfig/itemBG_rare");
    config->itemBGEpic = engine::Resources::Load<engine::Sprite>("UIConfig/itemBG_epic");
}

}  // namespace zandrove
