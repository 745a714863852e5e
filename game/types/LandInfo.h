#pragma once

namespace zandrove {

// The landing record of one judged landing of the player.
class LandInfo {
  public:
    // The accumulated flip rotation modulo 360, folded so that 0 is upright and 180 upside down.
    float LandAngel = 0.0f;
    float DashFuel = 0.0f;  // N2O fuel at the moment of landing
};

}  // namespace zandrove
