#pragma once
// The player record of the old save format, still read from "KXGameData.sav" at start-up so that
// a file left by an old install is understood. Nothing plays from it.

#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/json/JsonFields.h"

namespace zandrove {

class PlayerData {
  public:
    std::string Name = "Orvidal";
    int Level = 1;
    int Coin = 100000;
    int Diamond = 10000;
    // Gems per slot.
    std::map<int, std::vector<int>> GemList;

    bool operator==(const PlayerData&) const = default;

    // The plain fields; GemList has number keys, which JSON writes as texts ({"3": [1, 2]}), so
    // ToJson and FromJson add it by hand.
    static constexpr auto Fields() {
        return std::make_tuple(ZFIELD(PlayerData, Name), ZFIELD(PlayerData, Level), ZFIELD(PlayerData, Coin),
                               ZFIELD(PlayerData, Diamond));
    }
    engine::json::Json ToJson() const;
    // Fields that are missing or of the wrong type keep their defaults (the wrong ones are logged);
    // false when anything was wrong.
    static bool FromJson(const engine::json::Json& json, PlayerData& out, std::string_view context);
};

}  // namespace zandrove
