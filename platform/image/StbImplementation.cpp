// The one home of stb_image's and stb_image_write's implementations: PNG and JPEG only, memory only;
// PNG data is deflated by zlib.

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
// A hostile header must not make us allocate gigabytes; no picture of ours comes near this.
#define STBI_MAX_DIMENSIONS 16384

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
// The writer's own deflate searches every match the slow way: a full-screen photo took it a third
// of a second even at its lowest level. zlib makes the same stream (the PNG holds the same
// pixels) at a small part of the cost, at the level the writer is asked for.
#define STBIW_ZLIB_COMPRESS ZlibCompressForPng

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {

// stb's contract: a malloc'd zlib stream (freed by the writer with free) and its length, or null.
unsigned char* ZlibCompressForPng(unsigned char* data, int length, int* outLength, int quality) {
    if (length < 0) return nullptr;
    const uLong bound = compressBound(static_cast<uLong>(length));
    if (bound > static_cast<uLong>(INT_MAX)) return nullptr;
    auto* out = static_cast<unsigned char*>(std::malloc(bound));
    if (out == nullptr) return nullptr;
    uLongf written = bound;
    const int level = std::clamp(quality, 0, 9);
    if (compress2(out, &written, data, static_cast<uLong>(length), level) != Z_OK) {
        std::free(out);
        return nullptr;
    }
    *outLength = static_cast<int>(written);
    return out;
}

}  // namespace

// Their code is not ours to keep warning-free.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop
