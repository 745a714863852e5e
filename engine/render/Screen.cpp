#include "engine/render/Screen.h"

#include <string>

#include "engine/log/Debug.h"

namespace engine {

namespace {
RenderState::ScreenInfo& S() { return RenderState::Current().screen; }
}  // namespace

int Screen::width() { return S().width; }
int Screen::height() { return S().height; }
bool Screen::fullScreen() { return S().fullScreen; }

void Screen::SetResolution(int width, int height, bool fullscreen, int preferredRefreshRate) {
    if (width <= 0 || height <= 0) {
        Debug::LogWarning("Screen.SetResolution: " + std::to_string(width) + " x " + std::to_string(height) +
                          " is not a size; kept " + std::to_string(S().width) + " x " +
                          std::to_string(S().height));
        return;
    }
    auto& s = S();
    s.width = width;
    s.height = height;
    s.fullScreen = fullscreen;
    int rate = preferredRefreshRate > 0 ? preferredRefreshRate : s.native.refreshRate;
    s.resolutionChanges.push_back({width, height, rate});
}

Resolution Screen::currentResolution() { return S().native; }
float Screen::dpi() { return S().dpi; }

Rect Screen::safeArea() {
    const auto& s = S();
    float sx = s.native.width > 0 ? static_cast<float>(s.width) / static_cast<float>(s.native.width) : 1.0f;
    float sy =
        s.native.height > 0 ? static_cast<float>(s.height) / static_cast<float>(s.native.height) : 1.0f;
    const Rect& a = s.nativeSafeArea;
    return {a.x * sx, a.y * sy, a.width * sx, a.height * sy};
}

int Screen::sleepTimeout() { return S().sleepTimeout; }
void Screen::SetSleepTimeout(int timeout) { S().sleepTimeout = timeout; }
ScreenOrientation Screen::orientation() { return S().orientation; }
void Screen::SetOrientation(ScreenOrientation o) { S().orientation = o; }
const std::vector<Resolution>& Screen::resolutionChanges() { return S().resolutionChanges; }

void Screen::SetDisplay(const Resolution& native, float dpi, const Rect& safeArea) {
    if (native.width <= 0 || native.height <= 0) {
        Debug::LogWarning("Screen.SetDisplay: " + std::to_string(native.width) + " x " +
                          std::to_string(native.height) + " is not a size; the display is kept");
        return;
    }
    auto& s = S();
    s.native = native;
    s.width = native.width;
    s.height = native.height;
    s.dpi = dpi;
    s.nativeSafeArea = safeArea;
}

}  // namespace engine
