/*
 * Keeps two sizes apart in the active world's state: the display's own and the one the game
 * renders at. SetResolution changes the second and logs the request, SetDisplay replaces both, and
 * safeArea converts from display pixels to render pixels.
 */
#include "engine/render/Screen.h"

#include <string>

#include "engine/log/Debug.h"

namespace engine {

namespace {
RenderState::ScreenInfo& ScreenState() { return RenderState::Current().screen; }
}  // namespace

int Screen::width() { return ScreenState().width; }
int Screen::height() { return ScreenState().height; }
bool Screen::fullScreen() { return ScreenState().fullScreen; }

void Screen::SetResolution(int width, int height, bool fullscreen, int preferredRefreshRate) {
    if (width <= 0 || height <= 0) {
        Debug::LogWarning("Screen.SetResolution: " + std::to_string(width) + " x " + std::to_string(height) +
                          " is not a size; kept " + std::to_string(ScreenState().width) + " x " +
                          std::to_string(ScreenState().height));
        return;
    }
    auto& s = ScreenState();
    s.width = width;
    s.height = height;
    s.fullScreen = fullscreen;
    // A rate of 0 or less means the display's own: 720 x 1280 with no rate given is recorded at 60
    // on the default display.
    int rate = preferredRefreshRate > 0 ? preferredRefreshRate : s.native.refreshRate;
    s.resolutionChanges.push_back({width, height, rate});
}

Resolution Screen::currentResolution() { return ScreenState().native; }
float Screen::dpi() { return ScreenState().dpi; }

Rect Screen::safeArea() {
    const auto& s = ScreenState();
    // Rendering at 540 x 960 on a 1080 x 1920 display gives a scale of 0.5 on both axes, so a safe
    // area starting at y 100 and 1720 high becomes y 50 and 860 high. A display side of 0 scales
    // by 1 to avoid dividing by zero.
    float sx = s.native.width > 0 ? static_cast<float>(s.width) / static_cast<float>(s.native.width) : 1.0f;
    float sy =
        s.native.height > 0 ? static_cast<float>(s.height) / static_cast<float>(s.native.height) : 1.0f;
    const Rect& a = s.nativeSafeArea;
    return {a.x * sx, a.y * sy, a.width * sx, a.height * sy};
}

int Screen::sleepTimeout() { return ScreenState().sleepTimeout; }
void Screen::SetSleepTimeout(int timeout) { ScreenState().sleepTimeout = timeout; }
ScreenOrientation Screen::orientation() { return ScreenState().orientation; }
void Screen::SetOrientation(ScreenOrientation o) { ScreenState().orientation = o; }
const std::vector<Resolution>& Screen::resolutionChanges() { return ScreenState().resolutionChanges; }

void Screen::SetDisplay(const Resolution& native, float dpi, const Rect& safeArea) {
    SetDisplay(RenderState::Current(), native, dpi, safeArea);
}

void Screen::SetDisplay(RenderState& state, const Resolution& native, float dpi, const Rect& safeArea) {
    if (native.width <= 0 || native.height <= 0) {
        Debug::LogWarning("Screen.SetDisplay: " + std::to_string(native.width) + " x " +
                          std::to_string(native.height) + " is not a size; the display is kept");
        return;
    }
    auto& s = state.screen;
    s.native = native;
    // The render size follows the new display, dropping an earlier SetResolution size; the list of
    // resolution changes is left as it was.
    s.width = native.width;
    s.height = native.height;
    s.dpi = dpi;
    s.nativeSafeArea = safeArea;
}

}  // namespace engine
