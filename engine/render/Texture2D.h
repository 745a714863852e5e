#pragma once
// A plain picture in memory: decoded downloads, screen captures, album photos.
// Pixels are stored row by row from the top row down, tightly packed; GetPixel/SetPixel
// count y from the top as well, so (0, 0) is the top-left pixel.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/log/Debug.h"

namespace engine {

enum class TextureFormat { RGB24, RGBA32 };

// One pixel as four bytes. RGB24 textures read back with a = 255 and ignore a on write.
struct Rgba8 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    friend bool operator==(const Rgba8&, const Rgba8&) = default;
};

inline int BytesPerPixel(TextureFormat format) { return format == TextureFormat::RGBA32 ? 4 : 3; }

struct Texture2D {
    int width = 0;
    int height = 0;
    TextureFormat format = TextureFormat::RGBA32;
    std::vector<uint8_t> pixels;

    Texture2D() = default;
    // A texture of the given size with every byte zero (black; transparent for RGBA32).
    Texture2D(int w, int h, TextureFormat f) : format(f) {
        if (w < 0 || h < 0) {
            Debug::LogWarning("Texture2D: negative size " + std::to_string(w) + " x " + std::to_string(h) +
                              ", made empty");
            return;
        }
        width = w;
        height = h;
        pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * BytesPerPixel(f), 0);
    }

    // The pixel buffer matches the size and format (a texture filled by hand may not).
    bool IsValid() const {
        return width >= 0 && height >= 0 &&
               pixels.size() ==
                   static_cast<size_t>(width) * static_cast<size_t>(height) * BytesPerPixel(format);
    }
    bool IsEmpty() const { return width == 0 || height == 0; }

    // Outside the texture (or on a broken buffer): transparent black and a warning.
    Rgba8 GetPixel(int x, int y) const {
        long offset = Offset(x, y, "GetPixel");
        if (offset < 0) return {};
        const uint8_t* p = pixels.data() + offset;
        if (format == TextureFormat::RGB24) return {p[0], p[1], p[2], 255};
        return {p[0], p[1], p[2], p[3]};
    }

    // Outside the texture: nothing changes, and a warning.
    void SetPixel(int x, int y, Rgba8 c) {
        long offset = Offset(x, y, "SetPixel");
        if (offset < 0) return;
        uint8_t* p = pixels.data() + offset;
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
        if (format == TextureFormat::RGBA32) p[3] = c.a;
    }

  private:
    // Byte offset of the pixel, or -1 when it is not there.
    long Offset(int x, int y, const char* what) const {
        if (x < 0 || y < 0 || x >= width || y >= height || !IsValid()) {
            Debug::LogWarning(std::string("Texture2D::") + what + " outside the texture: (" +
                              std::to_string(x) + ", " + std::to_string(y) + ") on " + std::to_string(width) +
                              " x " + std::to_string(height));
            return -1;
        }
        return (static_cast<long>(y) * width + x) * BytesPerPixel(format);
    }
};

}  // namespace engine
