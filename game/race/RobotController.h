#pragma once
// The body of an AI rider: the rider model driven by the AI brain instead of by touch. For now it
// carries what the player's knocks need: the knock-down that throws the rider sideways, away from
// the player and within the road, and brings its death after AIFallDownTime. The brain, the death
// with its wreck and the finish come with the AI riders.

#include "engine/core/MethodTable.h"
#include "engine/routine/Routine.h"
#include "game/race/BikerBase.h"

namespace zandrove {

class RobotController : public BikerBase {
  public:
    static constexpr float kRoadHalfWidth = 3.5f;
    static constexpr float kThrow = 5.0f;
    static constexpr float kFallStep = 0.015f;

    // The player has knocked this rider over; the player's controller does not knock it again.
    bool fallen = false;
    // Lateral speed and target lateral position.
    float hSpeed = 0.0f;
    float moveToX = 0.0f;
    bool bikeDeath = false;

    RobotController() { IsAI = true; }

    // Knocked over by the player.
    void Attack();
    engine::Routine AIDead();
};

}  // namespace zandrove
