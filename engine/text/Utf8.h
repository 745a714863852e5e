#pragma once
// UTF-8 text as the game keeps it: every string is UTF-8, and a broken byte never stops the game.
// Invalid bytes decode to U+FFFD, one replacement per maximal invalid sequence.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

inline constexpr char32_t kReplacementChar = 0xFFFD;

class Utf8 {
  public:
    static constexpr std::size_t npos = std::string_view::npos;

    // Decodes the code point starting at byte `pos` and moves `pos` past it. At the end of the
    // text it returns 0 and leaves `pos` unchanged.
    static char32_t DecodeAt(std::string_view text, std::size_t& pos);
    static std::u32string Decode(std::string_view text);

    // Surrogates and values above U+10FFFF are written as U+FFFD.
    static void Append(std::string& out, char32_t codePoint);
    static std::string Encode(char32_t codePoint);
    static std::string Encode(std::u32string_view codePoints);

    static bool IsValid(std::string_view text);
    // The text with every invalid sequence replaced by U+FFFD (valid text comes back unchanged).
    static std::string Sanitize(std::string_view text);

    // Number of code points.
    static std::size_t Length(std::string_view text);
    // Number of UTF-16 units, the length the old runtime gave a string.
    static std::size_t Utf16Length(std::string_view text);
    // Code points [start, start + count), clamped to the text; never splits a character.
    static std::string Substring(std::string_view text, std::size_t start, std::size_t count = npos);

    // The width of a name on screen: over the UTF-16 units up to the first NUL, 2 for a unit of 256
    // or more, 1 for any other. So ASCII and Latin-1 letters count 1, CJK and other BMP characters 2,
    // and a character outside the BMP (two surrogates) 4.
    static int VisualLength(std::string_view text);
};

}  // namespace engine
