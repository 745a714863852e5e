#pragma once
// Reading back what the screen shows. Nothing is drawn yet: the screen is the main camera's
// background colour (black without a main camera).

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/Texture2D.h"

namespace engine {

class ScreenCapture {
  public:
    // The whole screen in a new RGBA32 texture of the screen's size.
    static Texture2D CaptureScreenshotAsTexture();
    // Copies the screen's `source` rect (pixels from the screen's bottom-left corner) into
    // `target` with its bottom-left corner at (destX, destY), also counted from the bottom.
    // Parts falling outside the screen or the texture are left out, with a warning.
    static void ReadPixels(Texture2D& target, const Rect& source, int destX, int destY);
    // What a screen pixel shows now.
    static Color ScreenColor();
};

}  // namespace engine
