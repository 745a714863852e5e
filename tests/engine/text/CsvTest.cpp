/*
 * Feeds small texts to Csv::Parse and checks the records that come back: their fields, the line
 * each one starts on and whether it is marked malformed. Parsing does not stop at an error; a bad
 * record is kept with its mark, and the following ones are still read.
 */
#include <gtest/gtest.h>

#include "engine/text/Csv.h"

using engine::Csv;
using engine::CsvRecord;
using Fields = std::vector<std::string>;

TEST(Csv, QuotedFieldsHoldCommasQuotesAndLineBreaks) {
    const auto records = Csv::Parse(
        "\xEF\xBB\xBFterm,EN\r\n"
        "a,\"one, two\"\r\n"
        "b,\"say \"\"hi\"\"\"\n"
        "c,\"line one\r\nline two\"\n"
        "\n"
        "d,,x\n"
        "e,");
    ASSERT_EQ(records.size(), 6u);
    EXPECT_EQ(records[0].fields, (Fields{"term", "EN"}));  // the byte-order mark is gone
    EXPECT_EQ(records[1].fields, (Fields{"a", "one, two"}));
    EXPECT_EQ(records[2].fields, (Fields{"b", "say \"hi\""}));
    // A CR LF pair inside quotes comes out as a single line feed.
    EXPECT_EQ(records[3].fields, (Fields{"c", "line one\nline two"}));
    EXPECT_EQ(records[4].fields, (Fields{"d", "", "x"}));
    // The comma at the very end still opens a field, so the record has two, the second empty.
    EXPECT_EQ(records[5].fields, (Fields{"e", ""}));
    // Lines are counted in the file, line breaks inside quotes and blank lines included.
    EXPECT_EQ(records[3].line, 4);
    EXPECT_EQ(records[4].line, 7);
    EXPECT_EQ(records[5].line, 8);
    for (const CsvRecord& r : records) EXPECT_FALSE(r.malformed);
}

TEST(Csv, ABrokenRecordIsMarkedAndReadingGoesOnAtTheNextLine) {
    const auto records = Csv::Parse(
        "a,b\"c\n"     // quote inside an unquoted field
        "\"ab\"x,c\n"  // text after the closing quote
        "ok,1\n"
        "\"never closed,2\n"
        "fine,3\n");
    ASSERT_EQ(records.size(), 5u);
    EXPECT_TRUE(records[0].malformed);
    EXPECT_EQ(records[0].line, 1);
    EXPECT_TRUE(records[1].malformed);
    EXPECT_EQ(records[1].line, 2);
    EXPECT_EQ(records[2].fields, (Fields{"ok", "1"}));
    EXPECT_TRUE(records[3].malformed);
    EXPECT_EQ(records[3].line, 4);
    EXPECT_FALSE(records[3].error.empty());
    EXPECT_EQ(records[4].fields, (Fields{"fine", "3"}));
    EXPECT_EQ(records[4].line, 5);
}

TEST(Csv, EmptyTextHasNoRecords) {
    EXPECT_TRUE(Csv::Parse("").empty());
    // A byte-order mark and blank lines alone make no record.
    EXPECT_TRUE(Csv::Parse("\xEF\xBB\xBF\n\r\n").empty());
}
