#pragma once

#include <string>

namespace zandrove {

// The record of one race, carried by the CompleteGame event to its listeners. Its fields,
// reset and questions are filled in with the race.
class CompetitionRecord {
  public:
    // The race id: the Unix seconds at the race start followed by the device's unique id.
    std::string playid;
    // The kind of try-before-buy offer shown ("套装", "摩托", "骑手" ...); empty when none.
    std::string recommend_type;
};

}  // namespace zandrove
