/*
 * Builds the tables that lead from road item ids and map names to template paths, and answers
 * lookups on them. Both tables are function-local statics filled by init; until it has run, the
 * lookups return null and the table getters give empty lists. The reward gold list builds itself
 * on first use and does not need init.
 */
#include "game/race/ResPath.h"

#include <string>

namespace zandrove {

namespace {

std::vector<std::pair<int, std::string>>& RoadItems() {
    static std::vector<std::pair<int, std::string>> table;
    return table;
}

std::vector<std::pair<std::string, std::string>>& Characteristics() {
    static std::vector<std::pair<std::string, std::string>> table;
    return table;
}

std::string TwoDigits(int id) { return id < 10 ? "0" + std::to_string(id) : std::to_string(id); }

// Both ends are included and ids are padded to two digits: AddRange(1, 18) adds land_01 to
// land_18, and 105 stays land_105.
void AddRange(int from, int to) {
    for (int id = from; id <= to; ++id) RoadItems().emplace_back(id, "land_" + TwoDigits(id));
}

}  // namespace

const std::vector<std::string>& ResPath::RewardGoldItem() {
    static const std::vector<std::string> paths = [] {
        std::vector<std::string> out;
        for (int i = 1; i <= 10; ++i) out.push_back("RewardLevel/RewardGold_" + std::to_string(i));
        return out;
    }();
    return paths;
}

const std::vector<std::pair<std::string, std::string>>& ResPath::LevelCharacteristicsRes() {
    return Characteristics();
}

const std::vector<std::pair<int, std::string>>& ResPath::roadItem() { return RoadItems(); }

void ResPath::init() {
    // The tables are the same for every world, so one fill serves the whole run.
    if (!RoadItems().empty()) return;
    AddRange(1, 18);
    AddRange(100, 105);
    AddRange(201, 205);
    // The ids have gaps: 17002 gets no entry, so looking it up gives null.
    for (int id : {16000, 16001, 16002, 16003, 16004, 17000, 17001, 17003, 17004})
        RoadItems().emplace_back(id, "SkyRainBowRoads/Rainbow_" + std::to_string(id));
    RoadItems().emplace_back(300, "Jumproad");
    RoadItems().emplace_back(301, "Jumproadnail");
    RoadItems().emplace_back(302, "JumproadTruck");
    AddRange(500, 509);
    for (int id : {608, 613, 707, 708, 888, 889, 891})
        RoadItems().emplace_back(id, "land_" + std::to_string(id));

    Characteristics() = {
        {"Hawaii", "NewParts_2020_2/Water_PF_001"}, {"FarmGrass", "NewParts_2020_2/ShitPart_PF_001"},
        {"Kyoto", "NewParts_2020_2/Panda_PF_001"},  {"Highway 66", "NewParts_2020_2/N20_PF_001"},
        {"Ice Lake", "NewParts_2020_2/SnowMan_PF"}, {"Manhattan", "NewParts_2020_2/WellLid_PF"},
        {"Desert", "NewParts_2020_2/Tornado_FX"},   {"WildWest", "NewParts_2020_2/TrainAndRoad"},
    };
}

// Searches from the front, so the first entry wins if an id is ever listed twice. The pointer aims
// into the table and would dangle if the table grew later.
const std::string* ResPath::RoadItemPath(int id) {
    for (const auto& [key, path] : RoadItems())
        if (key == id) return &path;
    return nullptr;
}

const std::string* ResPath::LevelCharacteristicsOf(std::string_view mapName) {
    for (const auto& [name, path] : Characteristics())
        if (name == mapName) return &path;
    return nullptr;
}

}  // namespace zandrove
