/*
 * Converts between encoded image bytes and engine textures using the stb libraries. Decoding
 * checks the input and its header before the pixels are unpacked, then copies them into a texture.
 * Encoding checks the texture, then lets stb deliver the PNG through a callback that fills the
 * result. Both report failure through the result's error text.
 */
#include "platform/image/ImageCodec.h"

#include <climits>
#include <cstring>

#include "platform/image/JpegHeaderCheck.h"

#define STBI_NO_STDIO
#include <stb/stb_image.h>
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

namespace platform {

namespace {

ImageResult DecodeFailure(std::string reason) {
    ImageResult result;
    result.error = "image decode failed: " + std::move(reason);
    return result;
}

// stb may call this several times for one image, so each piece is appended. The context is the
// vector passed to stbi_write_png_to_func.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    auto* begin = static_cast<const uint8_t*>(data);
    out->insert(out->end(), begin, begin + size);
}

}  // namespace

ImageResult DecodeImage(std::span<const uint8_t> bytes) {
    if (bytes.empty()) return DecodeFailure("no bytes");
    // stb takes the length as an int, so a larger size would not survive the cast below.
    if (bytes.size() > static_cast<size_t>(INT_MAX)) return DecodeFailure("too many bytes");
    if (!JpegHuffmanTablesAreSound(bytes)) return DecodeFailure("corrupt JPEG Huffman table");
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());

    int width = 0, height = 0, channels = 0;
    // Reads only the header, which lets the size limit apply before memory is allocated for
    // pixels.
    if (!stbi_info_from_memory(data, length, &width, &height, &channels)) {
        return DecodeFailure(stbi_failure_reason() ? stbi_failure_reason() : "unknown format");
    }
    if (width > kMaxImageSide || height > kMaxImageSide) {
        return DecodeFailure(std::to_string(width) + " x " + std::to_string(height) + " is larger than " +
                             std::to_string(kMaxImageSide) + " x " + std::to_string(kMaxImageSide));
    }
    // Grey with alpha and RGBA keep their alpha; grey and RGB become RGB.
    const bool alpha = channels == 2 || channels == 4;
    // stb converts to this many channels: a file with 2 is expanded to 4, and one with 1 to 3.
    const int wanted = alpha ? 4 : 3;
    // channels still receives the file's own count, not wanted, which is why the texture format
    // below follows alpha.
    stbi_uc* decoded = stbi_load_from_memory(data, length, &width, &height, &channels, wanted);
    if (decoded == nullptr)
        return DecodeFailure(stbi_failure_reason() ? stbi_failure_reason() : "corrupt data");

    ImageResult result;
    result.value = engine::Texture2D(width, height,
                                     alpha ? engine::TextureFormat::RGBA32 : engine::TextureFormat::RGB24);
    // The copy length comes from the texture, so its buffer must be width x height x wanted bytes,
    // as the decoded one is: 12 bytes for a 2 x 2 RGB image.
    std::memcpy(result.value.pixels.data(), decoded, result.value.pixels.size());
    stbi_image_free(decoded);
    return result;
}

PngResult EncodePng(const engine::Texture2D& texture, PngEncoding encoding) {
    PngResult result;
    if (texture.IsEmpty()) {
        result.error = "PNG encode failed: empty texture";
        return result;
    }
    if (!texture.IsValid()) {
        result.error = "PNG encode failed: pixel buffer does not match " + std::to_string(texture.width) +
                       " x " + std::to_string(texture.height);
        return result;
    }
    const int channels = engine::BytesPerPixel(texture.format);
    // Keeps the stride within an int: with 4 channels the widest row allowed is 536870911 pixels.
    if (texture.width > INT_MAX / channels) {
        result.error = "PNG encode failed: texture too wide";
        return result;
    }
    const int stride = texture.width * channels;
    // The encoder's settings are its globals: set for this call and put back after it.
    const int level = stbi_write_png_compression_level, filter = stbi_write_force_png_filter;
    if (encoding == PngEncoding::fast) {
        stbi_write_png_compression_level = 1;
        // A fixed filter spares the encoder from trying every filter on each row, trading file
        // size for speed.
        stbi_write_force_png_filter = 0;
    }
    const bool written = stbi_write_png_to_func(AppendBytes, &result.value, texture.width, texture.height, channels,
                                                texture.pixels.data(), stride) != 0;
    // Restored before the outcome is examined, so a failed encode also leaves the globals as they
    // were.
    stbi_write_png_compression_level = level;
    stbi_write_force_png_filter = filter;
    if (!written) {
        // Drops whatever the callback may have stored, so a failed result carries no bytes.
        result.value.clear();
        result.error = "PNG encode failed";
    }
    return result;
}

}  // namespace platform
