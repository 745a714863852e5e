/*
 * Checks Format, which fills numbered items such as {0:d2} from its arguments in the style of .NET
 * composite formatting. Specifiers, alignment, escaped braces and date patterns are covered in
 * turn, and a broken format must log one error and return its text as it was.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/log/Debug.h"
#include "engine/text/Format.h"

using engine::Format;

TEST(Format, ItemsTakeEveryKindOfArgument) {
    engine::LogCapture log;
    const std::string name = "Rider";
    const std::int64_t coins = 1234567;
    EXPECT_EQ(Format("{0} and {1}", 1, "two"), "1 and two");
    EXPECT_EQ(Format("{1}{0}{1}", name, 'x'), "xRiderx");
    EXPECT_EQ(Format("{0}/{1}", true, false), "True/False");
    EXPECT_EQ(Format("{0} {1}", 0.1f, 0.1), "0.1 0.1");
    // Widening to double keeps the float's rounding error, which shows at 15 significant digits; a
    // float argument is written with fewer and gives 0.1.
    EXPECT_EQ(Format("{0}", static_cast<double>(0.1f)), "0.100000001490116");
    EXPECT_EQ(Format("{0:N0} coins", coins), "1,234,567 coins");
    EXPECT_EQ(Format("{0}", 4000000000u), "4000000000");
    EXPECT_EQ(Format("{0}", std::string_view("view")), "view");
    EXPECT_EQ(Format("{0}x{1}\n{2}", "Shield", 3, "Blocks one hit"), "Shieldx3\nBlocks one hit");
    EXPECT_EQ(Format("no items"), "no items");
    EXPECT_TRUE(log.Errors().empty());
}

TEST(Format, FormatSpecifiersOfCountdownsAndNumbers) {
    engine::LogCapture log;
    EXPECT_EQ(Format("{0:d2}:{1:d2}:{2:d2}", 3, 5, 9), "03:05:09");
    // The expected literal is split because a hex escape takes in all hex digits after it: \x88
    // followed directly by 49 would be read as one escape.
    EXPECT_EQ(Format("\xEF\xBC\x88{0:d2}:{1:d2}:{2:d2}\xEF\xBC\x89", 49, 0, 1),
              "\xEF\xBC\x88"
              "49:00:01\xEF\xBC\x89");
    EXPECT_EQ(Format("{0:D3}", 7), "007");
    // Each 0 stands for a digit, so the seven-digit number is padded to eight.
    EXPECT_EQ(Format("{0:00000000}", 2020051), "02020051");
    EXPECT_EQ(Format("{0:F2}|{0:f1}|{0:0.0}|{0:0.00}", 2.345f), "2.35|2.3|2.3|2.35");
    EXPECT_EQ(Format("{0:x2}{1:x2}{2:x2}", 255, 0, 12), "ff000c");
    // A tie goes away from zero: 12.25 becomes 12.3, not the even 12.2.
    EXPECT_EQ(Format("{0:F1}%", 12.25f), "12.3%");
    EXPECT_TRUE(log.Errors().empty());
}

TEST(Format, BracesEscapeAndAlignmentPads) {
    engine::LogCapture log;
    // The outer pairs are escaped braces and the inner one is the item.
    EXPECT_EQ(Format("{{{0}}}", 5), "{5}");
    EXPECT_EQ(Format("{{}}"), "{}");
    // A positive width aligns right and a negative one left; a longer text is not cut.
    EXPECT_EQ(Format("{0,5}|{1,-3}|", 42, "a"), "   42|a  |");
    EXPECT_EQ(Format("{0,4}", "\xE6\x97\xA5\xE6\x9C\xAC"),
              "  \xE6\x97\xA5\xE6\x9C\xAC");  // code points count
    EXPECT_EQ(Format("{0,6:F1}", 2.25), "   2.3");
    EXPECT_EQ(Format("{0 , -4 :D2}|", 3), "03  |");
    EXPECT_EQ(Format("{0,2}", "long"), "long");
    EXPECT_TRUE(log.Errors().empty());
}

TEST(Format, DatesTakeDatePatterns) {
    const engine::DateParts date = engine::DateParts::Make(2024, 3, 9, 14, 5, 7);
    EXPECT_EQ(Format("{0:yyyy-MM-dd-HH-mm-ss}.hex", date), "2024-03-09-14-05-07.hex");
    EXPECT_EQ(Format("{0}", date), "03/09/2024 14:05:07");
}

TEST(Format, ABrokenFormatLogsAndComesBackUnchanged) {
    // The one argument is a float, so {1} and {1000000} point past the arguments, and D2 fails
    // because it takes whole numbers.
    const char* broken[] = {"{0",   "{1}", "{a}",     "}",      "x}y",      "{0,}",
                            "{-1}", "{}",  "{0:a{b}", "{0:D2}", "{1000000}"};
    for (const char* format : broken) {
        engine::LogCapture log;
        EXPECT_EQ(Format(format, 1.5f), format);
        EXPECT_EQ(log.Errors().size(), 1u) << format;
    }
    engine::LogCapture log;
    // A call without arguments is parsed too, so the item is reported and not passed over as plain
    // text.
    EXPECT_EQ(Format("{0}"), "{0}");
    EXPECT_EQ(log.Errors().size(), 1u);
}
