#include "platform/image/JpegHeaderCheck.h"

namespace platform {

namespace {

constexpr uint8_t kMarkerPrefix = 0xff;
constexpr uint8_t kStartOfImage = 0xd8;
constexpr uint8_t kEndOfImage = 0xd9;
constexpr uint8_t kStartOfScan = 0xda;
constexpr uint8_t kHuffmanTable = 0xc4;

bool IsRestart(uint8_t marker) { return marker >= 0xd0 && marker <= 0xd7; }

// Reads like the decoder's stream: zeros past the end.
struct Reader {
    std::span<const uint8_t> bytes;
    uint8_t At(size_t i) const { return i < bytes.size() ? bytes[i] : 0; }
    size_t Be16(size_t i) const { return static_cast<size_t>(At(i)) << 8 | At(i + 1); }
    // Index just past a run of 0xff fill bytes starting at i.
    size_t SkipFill(size_t i) const {
        while (i < bytes.size() && bytes[i] == kMarkerPrefix) ++i;
        return i;
    }
};

// Entropy-coded data ends at the first 0xff that is neither a stuffed zero nor a restart marker.
size_t SkipEntropyData(const Reader& in, size_t i) {
    while (i < in.bytes.size()) {
        if (in.bytes[i] != kMarkerPrefix) {
            ++i;
            continue;
        }
        size_t next = in.SkipFill(i + 1);
        uint8_t code = in.At(next);
        if (next < in.bytes.size() && code != 0 && !IsRestart(code)) return i;
        i = next + 1;
    }
    return i;
}

}  // namespace

bool JpegHuffmanTablesAreSound(std::span<const uint8_t> bytes) {
    Reader in{bytes};
    if (in.At(0) != kMarkerPrefix) return true;
    size_t start = in.SkipFill(0);
    if (start >= bytes.size() || bytes[start] != kStartOfImage) return true;

    size_t pos = start + 1;
    while (pos < bytes.size()) {
        if (bytes[pos] != kMarkerPrefix) {  // padding between segments
            ++pos;
            continue;
        }
        size_t at = in.SkipFill(pos);
        if (at >= bytes.size()) return true;
        uint8_t marker = bytes[at];
        pos = at + 1;
        if (marker == kEndOfImage || marker == 0 || marker == kStartOfImage || IsRestart(marker)) {
            return true;  // the decoder ends here, well or badly
        }
        size_t length = in.Be16(pos);
        if (length < 2) return true;  // rejected by the decoder
        if (marker == kStartOfScan) {
            pos = SkipEntropyData(in, pos + length);
            continue;
        }
        if (marker != kHuffmanTable) {
            pos += length;
            continue;
        }
        // Tables follow one another while the segment has room, read exactly as the decoder does.
        long left = static_cast<long>(length) - 2;
        size_t p = pos + 2;
        while (left > 0) {
            uint8_t kind = in.At(p);
            if ((kind >> 4) > 1 || (kind & 15) > 3) return true;  // rejected before any table is built
            size_t codes = 0;
            for (size_t i = 1; i <= 16; ++i) codes += in.At(p + i);
            if (codes > 256) return false;
            p += 17 + codes;
            left -= static_cast<long>(17 + codes);
        }
        if (left != 0) return true;  // rejected by the decoder after this segment
        pos = p;
    }
    return true;
}

}  // namespace platform
