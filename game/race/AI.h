#pragma once
// An AI rider's brain. For now it carries what the race session asks of every rider: its state in
// step with the race, its rank and the kills the results show; the brain's own decisions (items,
// jumps, blocking, names) land here with the AI riders.

#include "engine/core/Behaviour.h"

namespace zandrove {

enum class AIState { waiting, run, fly, moveLR, dead, complete, pause, cancelPause };

class AI : public engine::Behaviour {
  public:
    AIState aiState = AIState::waiting;
    int Rank = 0;
    // Kills shown on the results, dealt at the finish.
    int killNumber = 0;

    // A revive's cancelPause becomes run at once.
    void SetAIState(AIState state) { aiState = state == AIState::cancelPause ? AIState::run : state; }
    void SetRank(int rank) { Rank = rank; }
    // Ready for a new race.
    void Reset() {
        killNumber = 0;
        aiState = AIState::waiting;
    }
};

}  // namespace zandrove
