#pragma once

#include <string>

namespace zandrove {

// The kind of level of a race; a reward level is a `Level` row of type 2.
enum class LevelType { normal, reward, guild };

// The record of one race, carried by the CompleteGame event to its listeners. Its fields,
// reset and questions are filled in with the race.
class CompetitionRecord {
  public:
    // The race id: the Unix seconds at the race start followed by the device's unique id.
    std::string playid;
    // The kind of try-before-buy offer shown ("套装", "摩托", "骑手" ...); empty when none.
    std::string recommend_type;
    // The player's final place, copied from the session when the race is settled.
    int playerRank = 1;
    // The race reached the results (true) or was settled without them (false).
    bool isCompleted = false;
    LevelType levelType = LevelType::normal;
    // The level of this race.
    int level = 0;
    // The track of this race carries a sky road.
    bool isRainbowLevel = false;

    bool IsNormalLevel() const { return levelType == LevelType::normal; }
    bool IsTop() const { return playerRank == 1 && isCompleted && IsNormalLevel(); }
    bool IsTopThree() const { return playerRank <= 3 && isCompleted && IsNormalLevel(); }
    bool IsCanLevelUp() const { return IsTopThree() || levelType == LevelType::reward; }
};

}  // namespace zandrove
