#pragma once
// The screen of the active world: the display's own resolution, the resolution the game
// renders at (SetResolution changes that one only), the safe area, dpi, sleep timeout and
// orientation. The phone installed in the world (platform::Device) sets the display with SetDisplay.

#include <vector>

#include "engine/math/Rect.h"
#include "engine/render/RenderState.h"

namespace engine {

namespace SleepTimeout {
constexpr int NeverSleep = -1;
constexpr int SystemSetting = -2;
}  // namespace SleepTimeout

class Screen {
  public:
    static int width();
    static int height();
    static bool fullScreen();
    // Sizes of 0 or less are refused with a warning.
    static void SetResolution(int width, int height, bool fullscreen, int preferredRefreshRate = 0);
    // The display's resolution; SetResolution does not change it.
    static Resolution currentResolution();
    static float dpi();
    // In the pixels of the current resolution: the display's safe area scaled with it.
    static Rect safeArea();
    static int sleepTimeout();
    static void SetSleepTimeout(int timeout);
    static ScreenOrientation orientation();
    static void SetOrientation(ScreenOrientation o);
    // Every SetResolution so far, in order.
    static const std::vector<Resolution>& resolutionChanges();

    // The phone's display: resolution, density and safe area (in the display's pixels). The
    // game then renders at the display's resolution. Only the phone (platform::Device) sets it;
    // the second form sets the display of a world that need not be the active one.
    static void SetDisplay(const Resolution& native, float dpi, const Rect& safeArea);
    static void SetDisplay(RenderState& state, const Resolution& native, float dpi, const Rect& safeArea);
};

}  // namespace engine
