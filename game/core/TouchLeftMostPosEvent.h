#pragma once
// The leftmost touch position, for the dispatcher framework.

namespace zandrove {

class TouchLeftMostPosEvent {
  public:
    TouchLeftMostPosEvent(float x, float y) : x(x), y(y) {}

    float x;
    float y;
};

}  // namespace zandrove
