#include <gtest/gtest.h>

#include "engine/text/Utf8.h"

using engine::kReplacementChar;
using engine::Utf8;

TEST(Utf8, DecodesAndEncodesEveryLengthOfCharacter) {
    const std::string text = "a\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80";  // a é 日 😀
    EXPECT_EQ(Utf8::Decode(text), (std::u32string{U'a', 0xE9, 0x65E5, 0x1F600}));
    EXPECT_EQ(Utf8::Encode(Utf8::Decode(text)), text);
    EXPECT_EQ(Utf8::Length(text), 4u);
    EXPECT_EQ(Utf8::Utf16Length(text), 5u);  // the emoji takes two UTF-16 units
    EXPECT_TRUE(Utf8::IsValid(text));
}

TEST(Utf8, VisualLengthCountsUtf16UnitsOfAtLeast256AsTwo) {
    EXPECT_EQ(Utf8::VisualLength("ab\xE6\x97\xA5\xE6\x9C\xAC"), 6);  // two letters, two CJK characters
    EXPECT_EQ(Utf8::VisualLength(""), 0);
    EXPECT_EQ(Utf8::VisualLength("\xC3\xA9"), 1);                       // é is below 256
    EXPECT_EQ(Utf8::VisualLength("\xC4\x80"), 2);                       // U+0100
    EXPECT_EQ(Utf8::VisualLength("\xEF\xBC\xA1"), 2);                   // full-width A
    EXPECT_EQ(Utf8::VisualLength("\xF0\x9F\x98\x80"), 4);               // two surrogates
    EXPECT_EQ(Utf8::VisualLength(std::string_view("abc\0def", 7)), 3);  // stops at NUL
    EXPECT_EQ(Utf8::VisualLength("\xFF"), 2);                           // a broken byte reads as U+FFFD
}

TEST(Utf8, InvalidBytesBecomeOneReplacementPerMaximalBadSequence) {
    const std::u32string R(1, kReplacementChar);
    struct Case {
        const char* bytes;
        std::u32string expected;
    };
    const Case cases[] = {
        {"\xFF", R},
        {"a\xC3", U"a" + R},                  // cut after the lead byte
        {"\xE6\x97", R},                      // two of three bytes: one replacement
        {"\xE6\x97x", R + U"x"},              // the byte that breaks the sequence starts anew
        {"\xC0\xAF", R + R},                  // overlong form
        {"\xED\xA0\x80", R + R + R},          // an encoded surrogate
        {"\xF4\x90\x80\x80", R + R + R + R},  // above U+10FFFF
        {"\xF0\x9F\x98x", R + U"x"},          // a cut emoji
        {"\x80\x80", R + R},                  // stray continuation bytes
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8::Decode(c.bytes), c.expected) << c.bytes;
        EXPECT_FALSE(Utf8::IsValid(c.bytes)) << c.bytes;
        EXPECT_TRUE(Utf8::IsValid(Utf8::Sanitize(c.bytes))) << c.bytes;
        EXPECT_EQ(Utf8::Length(c.bytes), c.expected.size()) << c.bytes;
    }
    // A real replacement character in the text is valid and kept.
    EXPECT_TRUE(Utf8::IsValid("\xEF\xBF\xBD"));
    EXPECT_EQ(Utf8::Sanitize("ok\xEF\xBF\xBD"), "ok\xEF\xBF\xBD");
}

TEST(Utf8, EncodingRefusesSurrogatesAndValuesBeyondUnicode) {
    EXPECT_EQ(Utf8::Encode(0xD800), "\xEF\xBF\xBD");
    EXPECT_EQ(Utf8::Encode(0x110000), "\xEF\xBF\xBD");
    EXPECT_EQ(Utf8::Encode(0x10FFFF), "\xF4\x8F\xBF\xBF");
    EXPECT_EQ(Utf8::Encode(0x7F), "\x7F");
    EXPECT_EQ(Utf8::Encode(0x80), "\xC2\x80");
    EXPECT_EQ(Utf8::Encode(0x800), "\xE0\xA0\x80");
}

TEST(Utf8, SubstringCountsCodePointsAndClampsToTheText) {
    const std::string text =
        "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E"
        "abc";  // 日本語abc
    EXPECT_EQ(Utf8::Substring(text, 2, 3),
              "\xE8\xAA\x9E"
              "ab");
    EXPECT_EQ(Utf8::Substring(text, 1),
              "\xE6\x9C\xAC\xE8\xAA\x9E"
              "abc");
    EXPECT_EQ(Utf8::Substring(text, 0, 1), "\xE6\x97\xA5");
    EXPECT_EQ(Utf8::Substring(text, 6, 2), "");
    EXPECT_EQ(Utf8::Substring(text, 99, 2), "");
    EXPECT_EQ(Utf8::Substring(text, 4, 99), "bc");
}

TEST(Utf8, DecodeAtStopsAtTheEnd) {
    std::size_t pos = 0;
    EXPECT_EQ(Utf8::DecodeAt("", pos), 0u);
    EXPECT_EQ(pos, 0u);
    const std::string_view text = "\xC3\xA9";
    EXPECT_EQ(Utf8::DecodeAt(text, pos), 0xE9u);
    EXPECT_EQ(pos, 2u);
    EXPECT_EQ(Utf8::DecodeAt(text, pos), 0u);
    EXPECT_EQ(pos, 2u);
}
