/*
 * Converts between UTF-8 bytes and code points, with DecodeAt as the single reader and Append as
 * the single writer. The scanning functions loop on DecodeAt, which moves the byte position by at
 * least one whenever it is inside the text; that is what ends those loops. A broken sequence
 * reaches them as U+FFFD, so it is counted, measured and re-encoded like an ordinary character,
 * and only IsValid tells it from a real U+FFFD.
 */
#include "engine/text/Utf8.h"

namespace engine {

namespace {

bool InRange(unsigned char b, unsigned char lo, unsigned char hi) { return b >= lo && b <= hi; }

}  // namespace

char32_t Utf8::DecodeAt(std::string_view text, std::size_t& pos) {
    if (pos >= text.size()) return 0;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    int extra = 0;
    char32_t cp = 0;
    // Allowed range of the first continuation byte; the others are always 80..BF. These ranges
    // rule out overlong forms, surrogates and values above U+10FFFF.
    unsigned char lo = 0x80, hi = 0xBF;
    // C0 and C1 could only start overlong forms, and F5 and above only values past U+10FFFF, so
    // they fall to the last branch along with stray continuation bytes.
    if (InRange(lead, 0xC2, 0xDF)) {
        extra = 1;
        cp = lead & 0x1F;
    } else if (InRange(lead, 0xE0, 0xEF)) {
        extra = 2;
        cp = lead & 0x0F;
        if (lead == 0xE0) lo = 0xA0;
        if (lead == 0xED) hi = 0x9F;
    } else if (InRange(lead, 0xF0, 0xF4)) {
        extra = 3;
        cp = lead & 0x07;
        if (lead == 0xF0) lo = 0x90;
        if (lead == 0xF4) hi = 0x8F;
    } else {
        ++pos;
        return kReplacementChar;
    }
    std::size_t i = pos + 1;
    for (int k = 0; k < extra; ++k, ++i) {
        // For E0 80 80 the second byte is below A0, so pos moves by one and the two 80 bytes each
        // give a replacement of their own; E2 82 cut off by the end of the text gives just one.
        if (i >= text.size() || !InRange(byte(i), k == 0 ? lo : 0x80, k == 0 ? hi : 0xBF)) {
            // The maximal invalid subpart becomes one replacement; the failing byte starts anew.
            pos = i;
            return kReplacementChar;
        }
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (byte(i) & 0x3F);
    }
    pos = i;
    return cp;
}

std::u32string Utf8::Decode(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) out.push_back(DecodeAt(text, pos));
    return out;
}

void Utf8::Append(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacementChar;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string Utf8::Encode(char32_t codePoint) {
    std::string out;
    Append(out, codePoint);
    return out;
}

std::string Utf8::Encode(std::u32string_view codePoints) {
    std::string out;
    out.reserve(codePoints.size());
    for (char32_t cp : codePoints) Append(out, cp);
    return out;
}

bool Utf8::IsValid(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t start = pos;
        // A U+FFFD written in the text decodes to the same value as an error, so the bytes are
        // compared too. The length alone would not do, since F0 9F 98 without its fourth byte also
        // consumes three.
        if (DecodeAt(text, pos) == kReplacementChar &&
            !(pos - start == 3 && text.substr(start, 3) == "\xEF\xBF\xBD"))
            return false;
    }
    return true;
}

std::string Utf8::Sanitize(std::string_view text) {
    if (IsValid(text)) return std::string(text);
    std::string out;
    out.reserve(text.size() + 8);
    std::size_t pos = 0;
    while (pos < text.size()) Append(out, DecodeAt(text, pos));
    return out;
}

std::size_t Utf8::Length(std::string_view text) {
    std::size_t n = 0, pos = 0;
    while (pos < text.size()) {
        DecodeAt(text, pos);
        ++n;
    }
    return n;
}

std::size_t Utf8::Utf16Length(std::string_view text) {
    std::size_t n = 0, pos = 0;
    while (pos < text.size()) n += DecodeAt(text, pos) >= 0x10000 ? 2 : 1;
    return n;
}

// Characters are decoded and encoded again, so broken bytes in the range come out as U+FFFD. A
// start past the end gives an empty string.
std::string Utf8::Substring(std::string_view text, std::size_t start, std::size_t count) {
    std::size_t pos = 0;
    for (std::size_t i = 0; i < start && pos < text.size(); ++i) DecodeAt(text, pos);
    std::string out;
    while (count > 0 && pos < text.size()) {
        Append(out, DecodeAt(text, pos));
        --count;
    }
    return out;
}

// An ASCII letter, a CJK character and an emoji outside the BMP give 1 + 2 + 4 = 7. A broken
// sequence counts 2, as U+FFFD is above 255.
int Utf8::VisualLength(std::string_view text) {
    int width = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const char32_t cp = DecodeAt(text, pos);
        if (cp == 0) break;
        width += cp < 256 ? 1 : (cp < 0x10000 ? 2 : 4);
    }
    return width;
}

}  // namespace engine
