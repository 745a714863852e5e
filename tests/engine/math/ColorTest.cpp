/*
 * Pins down how colours turn into bytes, combine and parse from hex text. Channels are compared
 * one at a time where an exact value matters, because == on whole colours accepts tiny
 * differences.
 */
#include <gtest/gtest.h>

#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/ColorUtility.h"

using engine::Color;
using engine::Color32;
using engine::ColorUtility;

TEST(Color, ToBytesClampsAndRoundsHalvesToEven) {
    struct Case {
        float channel;
        uint8_t byte;
    };
    const Case cases[] = {
        {0.0f, 0},   {1.0f, 255},
        {-0.5f, 0},  {2.0f, 255},
        {0.5f, 128},  // 127.5 -> 128 (even)
        {0.3f, 76},   // 76.5 -> 76 (even)
        {0.7f, 178},  // 178.5 -> 178 (even)
        {0.1f, 26},  {128.0f / 255.0f, 128},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channel);
        EXPECT_EQ(Color32(Color(c.channel, 0, 0, 1)).r, c.byte);
    }
    // Going back divides each byte by 255, so 51 gives exactly 0.2f.
    Color back = Color32(255, 128, 0, 51);
    EXPECT_EQ(back.r, 1.0f);
    EXPECT_EQ(back.g, 128.0f / 255.0f);
    EXPECT_EQ(back.a, 0.2f);
    // The named yellow is not pure (1, 1, 0), so its green and blue bytes are 235 and 4.
    EXPECT_EQ(Color32(Color::yellow()), Color32(255, 235, 4, 255));
}

TEST(Color, NamedColoursLerpAndArithmetic) {
    EXPECT_EQ(Color::grey(), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(Color::clear().a, 0.0f);
    EXPECT_EQ(Color::magenta(), Color(1, 0, 1));
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 0.5f), Color::gray());
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 4.0f), Color::white());
    // Sums are not clamped: two opaque colours add up to an alpha of 2.
    EXPECT_EQ(Color::red() + Color::green(), Color(1, 1, 0, 2));
    EXPECT_EQ(Color::white() * Color(0.5f, 0.25f, 1, 0.5f), Color(0.5f, 0.25f, 1, 0.5f));
    EXPECT_EQ(Color::white() * 0.5f, Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(Color(1, 1, 1, 1), Color(1, 1, 1, 1.000002f));  // approximate, like the vectors
}

TEST(ColorUtility, ParsesHtmlHexWithOptionalAlpha) {
    Color c;
    ASSERT_TRUE(ColorUtility::TryParseHtmlString("#FF8000", c));
    EXPECT_EQ(c.r, 1.0f);
    EXPECT_EQ(c.g, 128.0f / 255.0f);
    EXPECT_EQ(c.b, 0.0f);
    EXPECT_EQ(c.a, 1.0f);
    ASSERT_TRUE(ColorUtility::TryParseHtmlString("#a3fc4e80", c));
    EXPECT_EQ(Color32(c), Color32(0xA3, 0xFC, 0x4E, 0x80));

    // Only six or eight digits right after the # are accepted, so wrong lengths, a non-hex letter
    // and a leading space all fail.
    for (const char* bad :
         {"", "#", "FF8000", "#FF80", "#FF800", "#GG0000", "#FF8000F", "#FF8000FF00", " #FF8000"}) {
        SCOPED_TRACE(bad);
        // Starting from white proves that a failed parse overwrites c with clear.
        c = Color::white();
        EXPECT_FALSE(ColorUtility::TryParseHtmlString(bad, c));
        EXPECT_EQ(c, Color::clear());
    }
}
