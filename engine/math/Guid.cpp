#include "engine/math/Guid.h"

namespace engine {

namespace {

uint32_t WordAt(const Guid::Bytes& b, int offset) {
    return static_cast<uint32_t>(b[offset]) | static_cast<uint32_t>(b[offset + 1]) << 8 |
           static_cast<uint32_t>(b[offset + 2]) << 16 | static_cast<uint32_t>(b[offset + 3]) << 24;
}

}  // namespace

Guid Guid::FromGenerator(Xorshift128& random) {
    Bytes bytes{};
    for (int word = 0; word < 4; ++word) {
        uint32_t v = random.NextUInt();
        for (int i = 0; i < 4; ++i) bytes[word * 4 + i] = static_cast<uint8_t>(v >> (8 * i));
    }
    // Version 4 is the high nibble of the third field (its high byte is byte 7); the variant
    // (binary 10) takes the top bits of byte 8.
    bytes[7] = static_cast<uint8_t>((bytes[7] & 0x0F) | 0x40);
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);
    return Guid(bytes);
}

std::string Guid::ToString() const {
    static constexpr char kHex[] = "0123456789abcdef";
    // Byte order of the printed digits: the three fields reversed, the rest as stored.
    static constexpr int kOrder[16] = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
    std::string text;
    text.reserve(36);
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text.push_back('-');
        uint8_t b = bytes_[kOrder[i]];
        text.push_back(kHex[b >> 4]);
        text.push_back(kHex[b & 0x0F]);
    }
    return text;
}

int32_t Guid::GetHashCode() const {
    return static_cast<int32_t>(WordAt(bytes_, 0) ^ WordAt(bytes_, 4) ^ WordAt(bytes_, 8) ^
                                WordAt(bytes_, 12));
}

}  // namespace engine
