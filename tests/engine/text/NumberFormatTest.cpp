/*
 * Fixes the exact text that ToString and NumberFormat::Append produce for numbers, using tables of
 * value, format and expected text. Text without a format comes first, then the standard letter
 * formats, custom patterns, and formats that a type cannot take. ExpectAll runs the tables that
 * carry a format and also requires an empty error log, because a refused format falls back to the
 * general text and could otherwise match by chance. The type of the value matters throughout: a
 * float is rounded to seven significant digits and a double to fifteen.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/log/Debug.h"
#include "engine/text/NumberFormat.h"

using engine::Number;
using engine::ToString;

namespace {

// The literal's type in the first column is part of the case: 1.005f and 1.005 take different
// digit counts, and -1 and -1LL differ in hexadecimal width.
struct Case {
    Number value;
    const char* format;
    const char* expected;
};

void ExpectAll(std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        // A fresh capture for each case, so one logged error does not fail the cases after it.
        engine::LogCapture log;
        EXPECT_EQ(ToString(c.value, c.format), c.expected) << "format \"" << c.format << "\"";
        EXPECT_TRUE(log.Errors().empty()) << "format \"" << c.format << "\"";
    }
}

}  // namespace

TEST(NumberFormat, FloatGeneralTextHasSevenSignificantDigits) {
    const float inf = std::numeric_limits<float>::infinity();
    struct FloatCase {
        float value;
        const char* expected;
    };
    // Plain digits are used from 0.0001 up to seven digits before the point; outside that the text
    // turns to an exponent of at least two digits. So 1234567 stays plain, 12345678 gives
    // 1.234568E+07 and 0.00001 gives 1E-05. Rounding to seven digits also hides float noise, as in
    // 0.1f + 0.2f, and negative zero loses its sign.
    const FloatCase cases[] = {
        {0.1f, "0.1"},
        {1.0f / 3, "0.3333333"},
        {2.0f / 3, "0.6666667"},
        {1e7f, "1E+07"},
        {123456789.0f, "1.234568E+08"},
        {1234567.0f, "1234567"},
        {12345678.0f, "1.234568E+07"},
        {16777216.0f, "1.677722E+07"},
        {0.0001f, "0.0001"},
        {0.00012345f, "0.00012345"},
        {0.00001f, "1E-05"},
        {1.5e-5f, "1.5E-05"},
        {-0.0f, "0"},
        {0.0f, "0"},
        {100.0f, "100"},
        {-2.5f, "-2.5"},
        {123.45f, "123.45"},
        {1.1f * 1.1f, "1.21"},
        {0.1f + 0.2f, "0.3"},
        {3.14159265f, "3.141593"},
        {std::numeric_limits<float>::max(), "3.402823E+38"},
        {std::numeric_limits<float>::denorm_min(), "1.401298E-45"},
        {std::nanf(""), "NaN"},
        {inf, "Infinity"},
        {-inf, "-Infinity"},
    };
    for (const FloatCase& c : cases) EXPECT_EQ(ToString(c.value), c.expected) << c.expected;
}

TEST(NumberFormat, DoubleGeneralTextHasFifteenSignificantDigits) {
    struct DoubleCase {
        double value;
        const char* expected;
    };
    // The limit moves to fifteen digits: 123456789012345 is still plain, while 1E+15 needs
    // sixteen. A float widened to double is treated as a double, so the error of 0.1f shows up as
    // 0.100000001490116.
    const DoubleCase cases[] = {
        {0.1, "0.1"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {0.1 + 0.2, "0.3"},
        {1e15, "1E+15"},
        {123456789012345.0, "123456789012345"},
        {1234567890123456.0, "1.23456789012346E+15"},
        {1e-5, "1E-05"},
        {static_cast<double>(0.1f), "0.100000001490116"},
        {std::numeric_limits<double>::max(), "1.79769313486232E+308"},
        {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
        {-0.0, "0"},
    };
    for (const DoubleCase& c : cases) EXPECT_EQ(ToString(c.value), c.expected) << c.expected;
}

TEST(NumberFormat, IntegersAndBooleansGeneralText) {
    EXPECT_EQ(ToString(0), "0");
    EXPECT_EQ(ToString(-42), "-42");
    // The lowest value has no positive counterpart in its type, so negating it before writing the
    // digits would overflow.
    EXPECT_EQ(ToString(std::numeric_limits<int>::min()), "-2147483648");
    EXPECT_EQ(ToString(std::numeric_limits<long long>::min()), "-9223372036854775808");
    EXPECT_EQ(ToString(std::numeric_limits<unsigned long long>::max()), "18446744073709551615");
    // Integers do not switch to an exponent in general text, unlike a float of the same size.
    EXPECT_EQ(ToString(1000000000), "1000000000");
    EXPECT_EQ(ToString(true), "True");
    EXPECT_EQ(ToString(false), "False");
}

TEST(NumberFormat, StandardIntegerFormats) {
    // With D the number is a minimum count of digits, and the sign is not counted: -5 with D3
    // gives -005, and 123 with D2 stays whole. X writes two's complement at the width of the type,
    // so -1 has eight digits as int and sixteen as long long, and the letter's case sets that of
    // the digits. G2 keeps two significant digits, turning 12345 into 1.2E+04.
    ExpectAll({
        {5, "D2", "05"},
        {7, "d2", "07"},
        {-5, "D3", "-005"},
        {123, "D2", "123"},
        {0, "D", "0"},
        {0, "D2", "00"},
        {100, "D", "100"},
        {std::numeric_limits<int>::min(), "D", "-2147483648"},
        {255, "X2", "FF"},
        {10, "x2", "0a"},
        {255, "X4", "00FF"},
        {-1, "X", "FFFFFFFF"},
        {-1LL, "X", "FFFFFFFFFFFFFFFF"},
        {5, "F2", "5.00"},
        {-1234567, "N0", "-1,234,567"},
        {1234567, "N0", "1,234,567"},
        {999, "N0", "999"},
        {12345, "G", "12345"},
        {12345, "G2", "1.2E+04"},
    });
}

TEST(NumberFormat, StandardRealFormatsRoundHalfAwayFromZero) {
    // Rounding works on the decimal digits left by the type's precision, and a half moves away
    // from zero: 2.5 gives 3, -2.5 gives -3. It happens before grouping, so 999.5 with N0 becomes
    // 1,000 with its comma. F and N without a number use two decimals.
    ExpectAll({
        {1.5f, "F2", "1.50"},
        {2.5f, "F0", "3"},
        {-2.5f, "F0", "-3"},
        {0.125, "F2", "0.13"},
        {1.005, "F2", "1.01"},   // 1.005 reads 1.00500000000000 at 15 digits
        {1.005f, "F2", "1.01"},  // and 1.005000 at 7
        {0.15, "f1", "0.2"},
        {-0.004, "F2", "0.00"},  // rounds to zero: no minus sign
        {12345.678, "F1", "12345.7"},
        {1234.5f, "F", "1234.50"},
        {1.23456789f, "F6", "1.234568"},
        {0.1f, "F10", "0.1000000000"},  // a float has 7 digits, the rest are zeros
        {1e20, "F0", "100000000000000000000"},
        {0.5, "F0", "1"},
        {0.06, "F1", "0.1"},
        {1234.5, "N2", "1,234.50"},
        {-1234567.891, "N2", "-1,234,567.89"},
        {999.5, "N0", "1,000"},
        {0.0, "N0", "0"},
        {100.0, "N", "100.00"},
        {1.0 / 3, "G5", "0.33333"},
        {0.0001234, "G3", "0.000123"},
        {1e-7, "g", "1e-07"},
        {123.456f, "G", "123.456"},
        {123456789.0, "G3", "1.23E+08"},
        {std::nan(""), "F2", "NaN"},
        {-std::numeric_limits<double>::infinity(), "N0", "-Infinity"},
    });
}

TEST(NumberFormat, CustomFormats) {
    // A 0 always writes a digit and a # only a significant one, so 0 with "#" gives empty text.
    // Each comma at the end of the digits divides by 1000: 1500000 with "0,," becomes 1.5 and
    // rounds to 2. A percent sign multiplies by 100, so 0.256 becomes 25.6 and then 26%. Quotes
    // and backslashes turn pattern characters into plain text.
    ExpectAll({
        {5, "00000000", "00000005"},
        {-5, "00000000", "-00000005"},
        {123456789, "00000000", "123456789"},
        {20200512.0, "00000000", "20200512"},
        {1.25f, "0.0", "1.3"},
        {1.35, "0.0", "1.4"},
        {0.15f, "0.0", "0.2"},
        {0.04, "0.0", "0.0"},
        {-0.04, "0.0", "0.0"},
        {-12, "0.00", "-12.00"},
        {12.5, "0", "13"},
        {999.5f, "0", "1000"},
        {1.234f, "0.0", "1.2"},
        {1234567.8, "#,##0.00", "1,234,567.80"},
        {5, "#,##0", "5"},
        {1234, "#,#", "1,234"},
        {0, "#", ""},
        {0.5, "#.##", ".5"},
        {1.0, "0.##", "1"},
        {1.5, "0.##", "1.5"},
        {2.345, "0.##", "2.35"},
        {1500000, "0,,", "2"},
        {1234567, "#,##0,K", "1,235K"},
        {0.256, "0%", "26%"},
        {0.256, "0.0%", "25.6%"},
        {5, "'#'0", "#5"},
        {5, "\\#0", "#5"},
        {12, "0 Km", "12 Km"},
        {12, "\"x\"00", "x12"},
        {std::nanf(""), "0.0", "NaN"},
        // Sections: positive; negative (writing its own sign); zero.
        {12, "#,##0.00;(#)", "12.00"},
        {-12, "#,##0.00;(#)", "(12)"},
        {0, "0;-0;'none'", "none"},
        {-0.4, "0;(0);zero", "zero"},  // rounds to zero: the zero section
        {-0.4, "0;(0)", "0"},          // without one, the first section and no sign
        {-5, "0;;z", "-5"},            // an empty section falls back to the first
        {5, "0';'x;y", "5;x"},         // a quoted ";" is text
        {-5, "a;b;c;d", "b"},
    });
}

TEST(NumberFormat, AFormatTheTypeCannotTakeLogsAndGivesTheGeneralText) {
    engine::LogCapture log;
    // D and X take integers only, and Z is no known format letter; each of the three calls logs
    // one error.
    EXPECT_EQ(ToString(1.5f, "D2"), "1.5");
    EXPECT_EQ(ToString(2.5, "X"), "2.5");
    EXPECT_EQ(ToString(7, "Z2"), "7");
    EXPECT_EQ(log.Errors().size(), 3u);
    std::string out = "keep";
    // Append reports the refusal and writes nothing. The fallback to the general text is seen only
    // through ToString.
    EXPECT_FALSE(engine::NumberFormat::Append(out, Number(1.5f), "D2"));
    EXPECT_EQ(out, "keep");
    // A letter followed by more than two digits is a custom format, as the runtime reads it.
    log.Clear();
    // The pattern contains neither 0 nor #, so its characters are written as text and the value 5
    // does not appear.
    EXPECT_EQ(ToString(5, "D123"), "D123");
    EXPECT_TRUE(log.Errors().empty());
}
