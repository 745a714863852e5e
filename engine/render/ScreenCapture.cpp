/*
 * Produces screen pixels by filling a clipped rectangle with one colour, taken from the main
 * camera. A full screenshot is a ReadPixels call whose texture and rect both match the screen, so
 * nothing is clipped.
 */
#include "engine/render/ScreenCapture.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {

// Clamping first keeps the result within a byte; 0.5 gives 127.5, which rounds to 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); }

}  // namespace

Color ScreenCapture::ScreenColor() {
    Camera* cam = Camera::main();
    if (!cam) return Color::black();
    Color c = cam->backgroundColor();
    c.a = 1.0f;  // the screen itself is opaque
    return c;
}

Texture2D ScreenCapture::CaptureScreenshotAsTexture() {
    Texture2D tex(Screen::width(), Screen::height(), TextureFormat::RGBA32);
    ReadPixels(tex, Rect(0.0f, 0.0f, static_cast<float>(tex.width), static_cast<float>(tex.height)), 0, 0);
    return tex;
}

void ScreenCapture::ReadPixels(Texture2D& target, const Rect& source, int destX, int destY) {
    if (!target.IsValid()) {
        Debug::LogWarning("ScreenCapture.ReadPixels: the target texture's pixels do not match its size");
        return;
    }
    int sw = Screen::width();
    int sh = Screen::height();
    // Floor, not a plain cast, so that -0.5 becomes -1 instead of 0.
    int x0 = static_cast<int>(std::floor(source.x));
    int y0 = static_cast<int>(std::floor(source.y));
    int w = static_cast<int>(std::floor(source.width));
    int h = static_cast<int>(std::floor(source.height));
    // The part of the rect that is on the screen and lands inside the texture.
    int left = std::max({0, -x0, -destX});
    // All four limits are offsets from the rect's own corner. With x0 = -10, w = 50, destX = 0 and
    // a texture 32 wide, left is 10 and right is 32, so columns 10 to 31 are written.
    int bottom = std::max({0, -y0, -destY});
    int right = std::min({w, sw - x0, target.width - destX});
    int top = std::min({h, sh - y0, target.height - destY});
    if (left != 0 || bottom != 0 || right != w || top != h)
        Debug::LogWarning(
            "ScreenCapture.ReadPixels: reading pixels out of bounds of the screen or the texture");
    // Comes after the warning, so a rect wholly off the screen is still reported.
    if (right <= left || top <= bottom) return;
    Color c = ScreenColor();
    const uint8_t px[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), 255};
    const size_t bpp = static_cast<size_t>(BytesPerPixel(target.format));
    for (int y = bottom; y < top; ++y) {
        // Texture rows run from the top down.
        size_t row = static_cast<size_t>(target.height - 1 - (destY + y));
        uint8_t* p =
            target.pixels.data() + (row * static_cast<size_t>(target.width) + size_t(destX + left)) * bpp;
        // Copies bpp bytes per pixel, so RGB24 takes the first three and drops the alpha.
        for (int x = left; x < right; ++x, p += bpp) std::copy_n(px, bpp, p);
    }
}

}  // namespace engine
