/*
 * Checks how a stored test group replaces the values of the basics table. ColumnFor turns the
 * stored text into a column name; Apply adds up that column over the rows with ids below 50 and,
 * if the sum is positive, copies the column into the value of every row. The tests build small
 * tables in memory, and the last one parses JSON text to prove that each variant column is read
 * into its own field.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/log/Debug.h"
#include "game/core/tables/BasicsOverride.h"
#include "game/core/tables/TableLoader.h"

namespace zandrove {
namespace {

// Column gives null for a name that is no variant column and the result is written through at
// once, so pass a real column name or none. Columns not named here stay 0.
BasicsEntity Row(int id, float value, const char* column = nullptr, float variant = 0) {
    BasicsEntity row;
    row.id = id;
    row.key = "key" + std::to_string(id);
    row.value = value;
    if (column) *row.Column(column) = variant;
    return row;
}

basics Table(std::initializer_list<BasicsEntity> rows) {
    basics table;
    table.Entities = rows;
    return table;
}

// The first two parts around the dashes form the name and further parts are dropped: "ru-b-old"
// gives ru_b. Without a dash the result is en_a, whatever the text.
TEST(BasicsOverride, ColumnNamesFollowTheStoredValue) {
    struct Case {
        const char* abTest;
        const char* column;
    };
    const Case cases[] = {{"ru-b", "ru_b"},     {"cnt-d", "cnt_d"}, {"en", "en_a"}, {"", "en_a"},
                          {"ru-b-old", "ru_b"}, {"ru-", "ru_"},     {"-b", "_b"}};
    for (const Case& c : cases) EXPECT_EQ(BasicsOverride::ColumnFor(c.abTest), c.column) << c.abTest;
}

// Rows 1 to 3 decide: 5 + 7 + 0 = 12 is positive, so the column applies. The 99 of row 60 has no
// say in that but is copied, and the 3 in ru_a is not read.
TEST(BasicsOverride, AColumnWithValuesBelowFiftyReplacesEveryRowZerosIncluded) {
    basics table = Table({Row(1, 10, "ru_b", 5), Row(2, 20, "ru_b", 7), Row(3, 30), Row(60, 40, "ru_b", 99),
                          Row(61, 50, "ru_a", 3)});
    engine::LogCapture log;
    EXPECT_TRUE(BasicsOverride::Apply(table, std::string("ru-b")));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "setBasicValue ru-b"));
    EXPECT_EQ(table.Entities[0].value, 5.0f);
    EXPECT_EQ(table.Entities[1].value, 7.0f);
    EXPECT_EQ(table.Entities[2].value, 0.0f);   // a zero in the column is taken too
    EXPECT_EQ(table.Entities[3].value, 99.0f);  // rows of 50 and above take it as well
    EXPECT_EQ(table.Entities[4].value, 0.0f);
}

TEST(BasicsOverride, NothingChangesWithoutAVariantOrWithoutAStoredValue) {
    struct Case {
        const char* name;
        std::optional<std::string> abTest;
        basics table;
        // The message appears whenever a value is stored, even if no row changes, so it is no
        // proof of a replacement.
        bool logged;
    };
    Case cases[] = {
        {"no stored value", std::nullopt, Table({Row(1, 10, "en_a", 5)}), false},
        {"the column sums to 0", std::string("ru-b"), Table({Row(1, 10, "ru_b", 0), Row(2, 20)}), true},
        {"values only at 50 and above", std::string("ru-b"), Table({Row(1, 10), Row(50, 20, "ru_b", 3)}),
         true},
        {"a negative sum", std::string("ru-b"), Table({Row(1, 10, "ru_b", -2), Row(2, 20, "ru_b", 1)}), true},
        {"no such column", std::string("xx-b"), Table({Row(1, 10, "ru_b", 5)}), true},
        {"a group letter past d", std::string("ru-e"), Table({Row(1, 10, "ru_b", 5)}), true},
    };
    // Taken by reference and not const, because Apply edits the table in place.
    for (Case& c : cases) {
        engine::LogCapture log;
        EXPECT_FALSE(BasicsOverride::Apply(c.table, c.abTest)) << c.name;
        EXPECT_EQ(c.table.Entities[0].value, 10.0f) << c.name;
        EXPECT_EQ(log.Contains("setBasicValue"), c.logged) << c.name;
    }
}

TEST(BasicsOverride, ABareLanguageCodeUsesTheEnglishGroupA) {
    basics table = Table({Row(1, 10, "en_a", 4), Row(2, 20, "jp_a", 8)});
    // Makes sure jp_a really holds 8; otherwise the 0 expected below would not show that en_a was
    // read instead.
    ASSERT_TRUE(*table.Entities[1].Column("jp_a") == 8.0f);
    EXPECT_TRUE(BasicsOverride::Apply(table, std::string("jp")));
    EXPECT_EQ(table.Entities[0].value, 4.0f);
    EXPECT_EQ(table.Entities[1].value, 0.0f);
}

TEST(BasicsOverride, EveryVariantColumnIsReadFromTheTableText) {
    // The row stays open here; the loop adds the columns, and the closing brace comes with the
    // text around it. Each column gets its own number, so two swapped fields would show.
    std::string row = R"({"id": 1, "key": "k", "value": 1)";
    float expected = 1;
    for (std::string_view column : BasicsEntity::ColumnNames()) {
        row += ", \"" + std::string(column) + "\": " + std::to_string(expected);
        expected += 1;
    }
    basics table;
    ASSERT_TRUE(ParseTable(R"({"Entities": [)" + row + "}]}", table));
    expected = 1;
    for (std::string_view column : BasicsEntity::ColumnNames()) {
        ASSERT_NE(table.Entities[0].Column(column), nullptr) << column;
        EXPECT_EQ(*table.Entities[0].Column(column), expected) << column;
        expected += 1;
    }
    EXPECT_EQ(BasicsEntity::ColumnNames().front(), "cn_a");
    EXPECT_EQ(BasicsEntity::ColumnNames().back(), "cnt_d");
    // The base value is not offered as a variant column.
    EXPECT_EQ(table.Entities[0].Column("value"), nullptr);
}

}  // namespace
}  // namespace zandrove
