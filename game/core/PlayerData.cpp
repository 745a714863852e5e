/*
 * Converts the player record to and from JSON, the plain fields through the engine's field reader
 * and writer and the gem map by hand. Reading fills the plain fields first and swaps in the gem
 * map only after each of its entries has parsed, so a bad map leaves the one already in `out`.
 */
#include "game/core/PlayerData.h"

#include "engine/json/JsonRecord.h"
#include "engine/text/NumberParse.h"

namespace zandrove {

engine::json::Json PlayerData::ToJson() const {
    engine::json::Json json = engine::json::Write(*this);
    engine::json::Json gems = engine::json::Json::object();
    for (const auto& [slot, list] : GemList) gems[std::to_string(slot)] = list;
    json["GemList"] = std::move(gems);
    return json;
}

bool PlayerData::FromJson(const engine::json::Json& json, PlayerData& out, std::string_view context) {
    bool fieldsGood = engine::json::Read(json, out, context);
    if (!json.is_object()) return false;
    auto it = json.find("GemList");
    if (it == json.end() || it->is_null()) return fieldsGood;
    std::map<int, std::vector<int>> gems;
    bool good = it->is_object();
    if (good) {
        for (auto entry = it->begin(); entry != it->end() && good; ++entry) {
            int slot = 0;
            std::vector<int> list;
            // One bad key or list ends the loop and discards the whole map: {"3": [1, 2], "x":
            // [4]} does not keep slot 3 either.
            good = engine::TryParseInt(entry.key(), slot) &&
                   engine::json::ReadValue(entry.value(), list, context);
            if (good) gems.emplace(slot, std::move(list));
        }
    }
    if (!good) {
        engine::json::LogWrongType(context, "GemList", "map of int lists");
        return false;
    }
    out.GemList = std::move(gems);
    return fieldsGood;
}

}  // namespace zandrove
