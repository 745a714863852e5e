/*
 * Checks that text becomes integers, floats, doubles and booleans by one fixed grammar, whatever
 * locale the process uses. The tables fill the output with another value before each refused case,
 * which shows that a failed parse resets it to zero or false. The last test repeats parsing and
 * formatting under a locale with a decimal comma. Its fixture changes the C and C++ locales, which
 * are shared by the whole process, and so has to put both back afterwards.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <locale>
#include <string>

#include "engine/text/Format.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/NumberParse.h"

using namespace engine;

TEST(NumberParse, IntegersTakeSpacesAndASignOnly) {
    struct Case {
        const char* text;
        bool ok;
        int value;
    };
    // White space may surround the number but not split the sign from the digits. Values one past
    // either end of the range fail and do not wrap. The no-break space case is written as two
    // literals because a 5 directly after \xA0 would be read as part of the hex escape.
    const Case cases[] = {
        {"0", true, 0},
        {"42", true, 42},
        {"-42", true, -42},
        {"+42", true, 42},
        {"  7 ", true, 7},
        {"\t-3\n", true, -3},
        {"007", true, 7},
        {"-0", true, 0},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, std::numeric_limits<int>::min()},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"99999999999999999999", false, 0},
        {"", false, 0},
        {"   ", false, 0},
        {"-", false, 0},
        {"1,000", false, 0},
        {"1.0", false, 0},
        {"1e3", false, 0},
        {"0x10", false, 0},
        {"--1", false, 0},
        {"+-1", false, 0},
        {"- 1", false, 0},
        {"1 2", false, 0},
        {"12abc", false, 0},
        {"\xC2\xA0"
         "5",
         false, 0},              // a no-break space is not number white space
        {"\xD9\xA1", false, 0},  // an Arabic-Indic digit
    };
    for (const Case& c : cases) {
        // 123 is not an expected value in the table, so a parse that leaves the output untouched
        // is caught.
        int value = 123;
        EXPECT_EQ(TryParseInt(c.text, value), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(value, c.value) << '"' << c.text << '"';
    }
    EXPECT_EQ(ParseIntOr("12", -1), 12);
    EXPECT_EQ(ParseIntOr("twelve", -1), -1);
}

TEST(NumberParse, LongsCoverTheirWholeRange) {
    long long big = 0;
    EXPECT_TRUE(TryParseLong("9223372036854775807", big));
    EXPECT_EQ(big, std::numeric_limits<long long>::max());
    EXPECT_TRUE(TryParseLong(" -9223372036854775808", big));
    // The lowest value is one further from zero than the highest, so reading the digits as a
    // positive number first would overflow.
    EXPECT_EQ(big, std::numeric_limits<long long>::min());
    EXPECT_FALSE(TryParseLong("9223372036854775808", big));
    // The previous call left the lowest value here; the failed parse replaced it with 0.
    EXPECT_EQ(big, 0);
    // On some platforms std::int64_t is long and not long long. These are distinct types even at
    // equal size, so the call must accept a reference to either.
    std::int64_t ticks = 0;
    EXPECT_TRUE(TryParseLong("637500000000000000", ticks));
    EXPECT_EQ(ticks, 637500000000000000);
}

TEST(NumberParse, FloatsFollowTheInvariantGrammar) {
    struct Case {
        const char* text;
        bool ok;
        float value;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // A digit is needed on at least one side of the point, so ".5" and "5." pass and "." does not,
    // and an exponent needs digits of its own. Of the words, only the exact spellings Infinity and
    // -Infinity pass here. Too large a value fails, whereas too small a value succeeds as zero.
    const Case cases[] = {
        {"1.5", true, 1.5f},
        {"-2", true, -2.0f},
        {"1e3", true, 1000.0f},
        {" 3.25 ", true, 3.25f},
        {".5", true, 0.5f},
        {"5.", true, 5.0f},
        {"+1.5", true, 1.5f},
        {"1.5E-3", true, 1.5e-3f},
        {"2.5e+2", true, 250.0f},
        {"35", true, 35.0f},
        {"3.4028235e38", true, std::numeric_limits<float>::max()},
        {"1e-50", true, 0.0f},  // too small for a float: zero
        {"Infinity", true, inf},
        {"-Infinity", true, -inf},
        {"1e39", false, 0},  // beyond the float range
        {"1,5", false, 0},
        {"1.5.2", false, 0},
        {"e3", false, 0},
        {"1e", false, 0},
        {"1e+", false, 0},
        {".", false, 0},
        {"", false, 0},
        {"1.5f", false, 0},
        {"0x1p3", false, 0},
        {"inf", false, 0},
        {"nan", false, 0},
        {"+Infinity", false, 0},
        {"1 000", false, 0},
    };
    for (const Case& c : cases) {
        float value = 123;
        EXPECT_EQ(TryParseFloat(c.text, value), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(value, c.value) << '"' << c.text << '"';
    }
    // NaN is not equal to itself, so it can't be a row in the table, whose check compares with ==.
    float nan = 0;
    EXPECT_TRUE(TryParseFloat("NaN", nan));
    EXPECT_TRUE(std::isnan(nan));
    // Read as a double first, then narrowed: this text lies just above the halfway point between
    // two floats, but its double is exactly halfway, which rounds to even.
    float narrowed = 0;
    // The halfway point is 1 + 2^-24, or 1.000000059604644775390625. The double drops the final 1
    // far behind it, and the tie goes to the even neighbour 1.0f. Parsing straight to float would
    // give the next float up, 1 + 2^-23.
    EXPECT_TRUE(TryParseFloat("1.00000005960464477539062500001", narrowed));
    EXPECT_EQ(narrowed, 1.0f);
    EXPECT_EQ(ParseFloatOr("0.5", 1.0f), 0.5f);
    EXPECT_EQ(ParseFloatOr("half", 1.0f), 1.0f);
}

TEST(NumberParse, DoublesRefuseOverflowAndTakeUnderflowAsZero) {
    double value = 0;
    EXPECT_TRUE(TryParseDouble("0.1", value));
    EXPECT_EQ(value, 0.1);
    EXPECT_TRUE(TryParseDouble("1e308", value));
    EXPECT_EQ(value, 1e308);
    EXPECT_FALSE(TryParseDouble("1e309", value));
    EXPECT_FALSE(TryParseDouble("-1e309", value));
    // Overflow must also be noticed without an exponent: 400 nines are far above the limit of
    // about 1.8e308.
    EXPECT_FALSE(TryParseDouble(std::string(400, '9'), value));
    EXPECT_TRUE(TryParseDouble("1e-400", value));
    EXPECT_EQ(value, 0.0);
    EXPECT_TRUE(TryParseDouble("0." + std::string(400, '0') + "1", value));
    EXPECT_EQ(value, 0.0);
    EXPECT_TRUE(TryParseDouble("4.9406564584124654e-324", value));
    EXPECT_EQ(value, std::numeric_limits<double>::denorm_min());
    // The exponent itself has twenty digits and does not fit in 64 bits, so it must not wrap into
    // a small one that would pass.
    EXPECT_TRUE(TryParseDouble("1e99999999999999999999", value) == false);
}

TEST(NumberParse, BooleansIgnoreCaseAndSpaces) {
    struct Case {
        const char* text;
        bool ok;
        bool value;
    };
    const Case cases[] = {
        {"True", true, true},   {"true", true, true},    {"TRUE", true, true},  {" False ", true, false},
        {"false", true, false}, {"1", false, false},     {"yes", false, false}, {"", false, false},
        {"Tru", false, false},  {"True!", false, false},
    };
    for (const Case& c : cases) {
        // Starts true so that each refused text has to write false; "1" and "yes" are not taken as
        // booleans.
        bool value = true;
        EXPECT_EQ(TryParseBool(c.text, value), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(value, c.value) << '"' << c.text << '"';
    }
}

namespace {

// A process locale that writes and reads "1,5": what a phone set to German would give the C and
// C++ libraries. Numbers of the game must not notice it.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The string is read as a list of byte values, not digits: one byte of value 3 means groups of
    // three.
    std::string do_grouping() const override { return "\3"; }
};

// Switches both the C and the C++ global locale for one test. These belong to the process, so
// tests running afterwards depend on TearDown restoring them.
class CommaLocale : public ::testing::Test {
  protected:
    void SetUp() override {
        // A null argument only asks for the current locale. The text is copied into a string
        // because a later setlocale call may overwrite the buffer it points to.
        savedC_ = std::setlocale(LC_ALL, nullptr);
        savedCpp_ = std::locale();
        // The German locale may not be installed. The call then returns null and changes nothing,
        // and the flag lets the test skip its check of the C library.
        realLocale_ = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
        // This half does not depend on installed locales, since the facet is defined above. The
        // new locale owns the facet and deletes it.
        std::locale::global(std::locale(std::locale(), new CommaDecimal));
    }
    void TearDown() override {
        // The C++ locale goes first: setting a named one also sets the C locale, so the saved C
        // name must be applied last.
        std::locale::global(savedCpp_);
        std::setlocale(LC_ALL, savedC_.c_str());
    }
    bool realLocale_ = false;

  private:
    std::string savedC_;
    std::locale savedCpp_;
};

}  // namespace

TEST_F(CommaLocale, NumbersStayInvariantUnderACommaDecimalLocale) {
    if (realLocale_) {
        // The C library itself now writes a comma: make sure this is the case we guard against.
        char buf[16];
        std::snprintf(buf, sizeof buf, "%.1f", 1.5);
        EXPECT_STREQ(buf, "1,5");
    }
    float f = 0;
    EXPECT_TRUE(TryParseFloat("1.5", f));
    EXPECT_EQ(f, 1.5f);
    EXPECT_FALSE(TryParseFloat("1,5", f));
    double d = 0;
    EXPECT_TRUE(TryParseDouble("-2.25e1", d));
    EXPECT_EQ(d, -22.5);
    EXPECT_EQ(ToString(1.5f), "1.5");
    EXPECT_EQ(ToString(0.1), "0.1");
    EXPECT_EQ(ToString(1234.5, "N1"), "1,234.5");
    EXPECT_EQ(ToString(1234, "N0"), "1,234");
    // Format must ignore the locale too: 1234.5 gets a point and no grouping, and 0.25 rounds away
    // from zero to 0.3.
    EXPECT_EQ(Format("{0:F2} {1:0.0}", 1234.5f, 0.25), "1234.50 0.3");
}
