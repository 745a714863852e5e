#pragma once
// The paths of every track object the builder loads: a map's road pieces (after the map's folder
// name), the sky road, the reward-level gold rows, each map's hazard and the road items by id.

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zandrove {

class ResPath {
  public:
    static constexpr std::string_view baseRoadStart = "/Roads/Start_road";
    static constexpr std::string_view baseRoadEnd = "/Roads/End_Road";
    static constexpr std::array<std::string_view, 3> baseRoadRandom = {
        "/Roads/Normal_road_type1", "/Roads/Normal_road_type2", "/Roads/Normal_road_type3"};
    static constexpr std::string_view baseRoadResCollision = "Road_collisions";
    static constexpr std::string_view RainBowStart = "SkyRainBowRoads/Normal_RainBowroad_Start";
    static constexpr std::string_view RainBowEnd = "SkyRainBowRoads/Normal_RainBowroad_End";
    static constexpr std::array<std::string_view, 3> RainBowRandom = {
        "SkyRainBowRoads/Normal_RainBowroad_type1", "SkyRainBowRoads/Normal_RainBowroad_type2",
        "SkyRainBowRoads/Normal_RainBowroad_type3"};
    static constexpr std::array<std::string_view, 5> RainBowReward = {
        "SkyRainBowRoads/RainBowroad_start", "SkyRainBowRoads/RainBowroad_type1",
        "SkyRainBowRoads/RainBowroad_type2", "SkyRainBowRoads/RainBowroad_type3",
        "SkyRainBowRoads/RainBowroad_End"};
    static const std::vector<std::string>& RewardGoldItem();

    // Map name -> hazard template, and road item id -> template, in the order they were filled
    // (the rainbow candidates follow the id order).
    static const std::vector<std::pair<std::string, std::string>>& LevelCharacteristicsRes();
    static const std::vector<std::pair<int, std::string>>& roadItem();

    // Fills the two tables above; later calls change nothing.
    static void init();

    // The path of a road item id, or null when it has none.
    static const std::string* RoadItemPath(int id);
    // The hazard template of a map, or null.
    static const std::string* LevelCharacteristicsOf(std::string_view mapName);
};

}  // namespace zandrove
