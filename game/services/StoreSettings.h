#pragma once
// The store product ids the purchase service registers besides the packs of the tables: remove-ads,
// the battle-pass advance and the VIP subscription. They are settings, read once from
// data/settings/store.json; a missing file or key keeps the default written here.
//
//   {"removeAdsId": "...", "battlePassAdvanceId": "...", "vipId": "..."}

#include <filesystem>
#include <string>
#include <tuple>

#include "engine/json/JsonRecord.h"

namespace zandrove {

struct StoreSettings {
    std::string removeAdsId = "com.morvane.zandrove.gp.removeads";
    std::string battlePassAdvanceId = "com.morvane.zandrove.gp.battlepassadvance";
    std::string vipId = "com.morvane.zandrove.gp.vip";

    static constexpr auto Fields() {
        return std::make_tuple(ZFIELD(StoreSettings, removeAdsId), ZFIELD(StoreSettings, battlePassAdvanceId),
                               ZFIELD(StoreSettings, vipId));
    }

    static const StoreSettings& Get();
    static std::filesystem::path DefaultFile();
    // A missing file gives the defaults quietly; an unreadable one or bad JSON with a warning.
    static StoreSettings Load(const std::filesystem::path& file);
};

}  // namespace zandrove
