#pragma once
// The built track as text: one summary line (the play transcript's) and a full dump for golden
// tests and for anyone checking a layout by eye (fragments, length and finish, pieces, the road
// items as "id x z", coins, key, chest, hazards, crossings, the sky road).

#include <string>

namespace zandrove {

class LevelManager;

class TrackDump {
  public:
    // "Track: level 3 Highway 66 (normal), 1600 long, 9 fragments, no ramp, finish at 1625", or
    // "Track: guide track, 1500 long, ..." after the tutorial's track.
    static std::string Summary(const LevelManager& track);
    static std::string Full(const LevelManager& track);
};

}  // namespace zandrove
