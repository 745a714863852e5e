#pragma once
// PNG and JPEG pictures to and from textures: downloaded activity pictures, album photos.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/render/Texture2D.h"

namespace platform {

// A decoded picture, or the reason there is none (error is empty exactly on success).
struct ImageResult {
    engine::Texture2D value;
    std::string error;

    bool ok() const { return error.empty(); }
    explicit operator bool() const { return ok(); }
};

// Encoded PNG bytes, or the reason there are none.
struct PngResult {
    std::vector<uint8_t> value;
    std::string error;

    bool ok() const { return error.empty(); }
    explicit operator bool() const { return ok(); }
};

// The widest and tallest picture decoded; the size is read from the header, before decoding, so a
// small file that claims a huge picture costs nothing.
constexpr int kMaxImageSide = 4096;

// PNG or JPEG bytes to a texture: RGBA32 when the picture has alpha, else RGB24.
// Anything else (garbage, truncated, another format, wider or taller than kMaxImageSide) is an error.
ImageResult DecodeImage(std::span<const uint8_t> bytes);

// How hard the encoder works: `small` picks a filter per row and compresses well; `fast` writes
// unfiltered rows at the lowest compression (still a PNG, about four times quicker for a
// full-screen photo, and quicker to decode).
enum class PngEncoding { small, fast };

// An RGB24 or RGBA32 texture to PNG; an empty or inconsistent texture is an error.
PngResult EncodePng(const engine::Texture2D& texture, PngEncoding encoding = PngEncoding::small);

}  // namespace platform
