#pragma once

namespace zandrove {

// The record of one race, carried by the CompleteGame event to its listeners. Its fields,
// reset and questions are filled in with the race.
class CompetitionRecord {
  public:
};

}  // namespace zandrove
