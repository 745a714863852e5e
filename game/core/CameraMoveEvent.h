#pragma once
// A camera drag of the dispatcher framework, in screen pixels.

#include <string>

namespace zandrove {

class CameraMoveEvent {
  public:
    CameraMoveEvent(float deltaPixelX, float deltaPixelY)
        : deltaPixelX(deltaPixelX), deltaPixelY(deltaPixelY) {}

    // "CameraMoveEvent(dx, dy)", for logs.
    std::string ToString() const;

    float deltaPixelX;
    float deltaPixelY;
};

}  // namespace zandrove
