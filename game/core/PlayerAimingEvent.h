#pragma once
// The player starting or stopping to aim, for the dispatcher framework.

namespace zandrove {

class PlayerAimingEvent {
  public:
    PlayerAimingEvent(bool isAiming, float aimingTime) : isAiming(isAiming), aimingTime(aimingTime) {}

    bool isAiming;
    float aimingTime;
};

}  // namespace zandrove
