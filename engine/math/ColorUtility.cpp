/*
 * Parses a hex colour by checking the string's shape first, then packing digit pairs into bytes
 * that Color32 turns into floats.
 */
#include "engine/math/ColorUtility.h"

#include <cstdint>

#include "engine/math/Color32.h"

namespace engine {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // Negative, so it cannot be mistaken for a digit value of 0..15.
    return -1;
}

}  // namespace

bool ColorUtility::TryParseHtmlString(std::string_view html, Color& color) {
    // Set before the checks, so the early returns all leave clear behind.
    color = Color::clear();
    if (html.empty() || html[0] != '#') return false;
    std::string_view digits = html.substr(1);
    // The even length also keeps digits[i + 1] below in range.
    if (digits.size() != 6 && digits.size() != 8) return false;
    uint8_t channels[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < digits.size(); i += 2) {
        int hi = HexDigit(digits[i]);
        int lo = HexDigit(digits[i + 1]);
        if (hi < 0 || lo < 0) return false;
        channels[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
    }
    color = Color32(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

}  // namespace engine
