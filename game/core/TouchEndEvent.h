#pragma once
// The end of a touch, for the dispatcher framework.

namespace zandrove {

class TouchEndEvent {
  public:
    TouchEndEvent(float DeltaX, float DeltaY, float TouchStartTime, float TouchEndTime)
        : DeltaX(DeltaX), DeltaY(DeltaY), TouchStartTime(TouchStartTime), TouchEndTime(TouchEndTime) {}

    float DeltaX;
    float DeltaY;
    float TouchStartTime;
    float TouchEndTime;
};

}  // namespace zandrove
