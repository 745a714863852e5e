/*
 * Parses JSON text into plain structs and writes them back, checking which values are taken, which
 * are refused and what is logged. A struct lists its members in Fields(), and its member
 * initialisers serve as the defaults a parse falls back on. A bad field makes Parse return false
 * and logs an error naming the field and the label passed by the caller. LogCapture collects those
 * errors so that the tests can count and search them.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/json/JsonRecord.h"
#include "engine/log/Debug.h"

using namespace engine;

namespace {

struct Inner {
    std::string name;
    int count = 1;
    static constexpr auto Fields() { return std::make_tuple(ZFIELD(Inner, name), ZFIELD(Inner, count)); }
};

// Most defaults differ from zero or empty, so a field left alone can be told from one that was
// cleared. The member names are also the JSON keys, so renaming one changes the format.
struct Record {
    std::string ArraignedVersion_aos = "none";
    float forceUpdateVersion = 1.5f;
    int level = 3;
    int64_t ticks = 0;
    bool open = false;
    std::vector<int> ids;
    std::vector<Inner> rows;
    static constexpr auto Fields() {
        return std::make_tuple(ZFIELD(Record, ArraignedVersion_aos), ZFIELD(Record, forceUpdateVersion),
                               ZFIELD(Record, level), ZFIELD(Record, ticks), ZFIELD(Record, open),
                               ZFIELD(Record, ids), ZFIELD(Record, rows));
    }
};

TEST(JsonRecord, MissingFieldsKeepDefaultsAndUnknownFieldsAreIgnored) {
    LogCapture log;
    Record r;
    // Absent keys and unknown ones are no failure: the result is true and nothing is logged.
    EXPECT_TRUE(json::Parse(R"({"level": 7, "somethingElse": [1,2]})", r, "config"));
    EXPECT_EQ(r.level, 7);
    EXPECT_EQ(r.ArraignedVersion_aos, "none");
    EXPECT_FLOAT_EQ(r.forceUpdateVersion, 1.5f);
    EXPECT_TRUE(log.Errors().empty());
}

struct WrongTypeCase {
    const char* text;
    const char* field;
};

class JsonWrongType : public ::testing::TestWithParam<WrongTypeCase> {};

TEST_P(JsonWrongType, KeepsTheDefaultAndLogsTheFieldName) {
    LogCapture log;
    Record r;
    // A false result still leaves a usable record, since the refused field keeps its default.
    EXPECT_FALSE(json::Parse(GetParam().text, r, "table basics row 2"));
    EXPECT_EQ(r.level, 3);
    EXPECT_FLOAT_EQ(r.forceUpdateVersion, 1.5f);
    EXPECT_FALSE(r.open);
    EXPECT_TRUE(r.ids.empty());
    EXPECT_EQ(r.ticks, 0);
    // Exactly one error per bad field, even for a list with a bad element inside.
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find(GetParam().field), std::string::npos);
    EXPECT_NE(log.Errors()[0].find("table basics row 2"), std::string::npos);
}

// The level cases cover text, a fraction and values too big for an int; 2147483648.0 is whole but
// one above the limit. For ticks, -9.3e18 lies below the lowest long, about -9.22e18. The list [1,
// "x"] must leave ids empty, not holding the 1 that was read before the bad element.
INSTANTIATE_TEST_SUITE_P(Engine, JsonWrongType,
                         ::testing::Values(WrongTypeCase{R"({"level": "abc"})", "level"},
                                           WrongTypeCase{R"({"level": 2.5})", "level"},
                                           WrongTypeCase{R"({"level": 99999999999})", "level"},
                                           WrongTypeCase{R"({"level": 2147483648.0})", "level"},
                                           // 2^63, one above the largest long, in each spelling
                                           WrongTypeCase{R"({"ticks": 9223372036854775808})", "ticks"},
                                           WrongTypeCase{R"({"ticks": 9.223372036854775808e18})", "ticks"},
                                           WrongTypeCase{R"({"ticks": "9223372036854775808"})", "ticks"},
                                           WrongTypeCase{R"({"ticks": -9.3e18})", "ticks"},
                                           WrongTypeCase{R"({"forceUpdateVersion": "1,5"})", "forceUpdateVersion"},
                                           WrongTypeCase{R"({"open": "maybe"})", "open"},
                                           WrongTypeCase{R"({"ids": [1, "x"]})", "ids"},
                                           WrongTypeCase{R"({"ids": 5})", "ids"}));

TEST(JsonRecord, NumbersWrittenAsTextAndTolerantBooleansAreAccepted) {
    Record r;
    // Spaces around a number in text are skipped, and a bare number is taken into a string field
    // as its text, 1.3 becoming "1.3".
    EXPECT_TRUE(json::Parse(R"({"level": " 12 ", "forceUpdateVersion": "2.25", "open": "True",
                                "ticks": "638712863990000000", "ArraignedVersion_aos": 1.3})",
                            r));
    EXPECT_EQ(r.level, 12);
    EXPECT_FLOAT_EQ(r.forceUpdateVersion, 2.25f);
    EXPECT_TRUE(r.open);
    EXPECT_EQ(r.ticks, 638712863990000000LL);
    EXPECT_EQ(r.ArraignedVersion_aos, "1.3");
}

TEST(JsonRecord, TheEndsOfTheLongRangeAreStillRead) {
    LogCapture log;
    Record r;
    EXPECT_TRUE(json::Parse(R"({"ticks": -9223372036854775808})", r));
    EXPECT_EQ(r.ticks, std::numeric_limits<int64_t>::min());
    EXPECT_TRUE(json::Parse(R"({"ticks": 9223372036854775807})", r));
    EXPECT_EQ(r.ticks, std::numeric_limits<int64_t>::max());
    // The largest double below 2^63.
    EXPECT_TRUE(json::Parse(R"({"ticks": 9.2233720368547748e18})", r));
    // Doubles just below 2^63 are 1024 apart, so the nearest one is 2^63 - 1024. It fits a long,
    // while the next double up is 2^63 itself and is refused.
    EXPECT_EQ(r.ticks, 9223372036854774784LL);
    EXPECT_TRUE(log.Errors().empty());
}

TEST(JsonRecord, RoundTripsNestedRecordsAndLists) {
    Record r;
    r.level = 9;
    r.ids = {1, 2, 3};
    // The name outside ASCII checks that its UTF-8 bytes come through writing and reading
    // unchanged.
    r.rows = {{"中文", 2}, {"b", 3}};
    Record back;
    ASSERT_TRUE(json::Parse(json::ToText(r), back));
    EXPECT_EQ(back.ids, r.ids);
    // Stops here if rows are missing, because the lines below index into them.
    ASSERT_EQ(back.rows.size(), 2u);
    EXPECT_EQ(back.rows[0].name, "中文");
    EXPECT_EQ(back.rows[1].count, 3);
}

// Covers text cut off before its closing brace, empty text, and a list, which is valid JSON but
// not an object that could fill a record.
TEST(JsonRecord, TextThatIsNotJsonIsAnErrorNotACrash) {
    LogCapture log;
    Record r;
    EXPECT_FALSE(json::Parse("{\"level\": 3", r, "version file"));
    EXPECT_FALSE(json::Parse("", r, "version file"));
    EXPECT_FALSE(json::Parse("[1,2]", r, "version file"));
    // One error for each of the three texts.
    EXPECT_EQ(log.Errors().size(), 3u);
    // A byte-order mark is not an error.
    EXPECT_TRUE(json::Parse("\xEF\xBB\xBF{\"level\": 4}", r));
    // The same record is parsed into again, so the failures before it do not stop a later good
    // text from filling it.
    EXPECT_EQ(r.level, 4);
}

}  // namespace
