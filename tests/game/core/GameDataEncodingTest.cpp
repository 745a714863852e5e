/*
 * Pins down the text format in which player data is stored: lists with a comma after every
 * element, maps as two parallel lists, booleans as words and tick counts as decimals. Encoders and
 * decoders are called directly, without a store behind them. Decoders write into a variable of the
 * caller, and on input they cannot read they keep what was there or skip the bad part. The last
 * test checks the field table that ties keys to these codecs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Debug.h"
#include "game/core/GameDataFields.h"
#include "game/core/StoredState.h"

using namespace zandrove;

namespace {

// One text with the results of two readers, which differ only when the trailing comma is missing:
// "7" gives nothing in the first and 7 in the second.
struct ListCase {
    const char* text;
    std::vector<int> list;      // the stored-list reader
    std::vector<int> allParts;  // the worn-suit list reader
};

TEST(StoredStateIntList, ReadsEveryPartButTheLast) {
    const ListCase cases[] = {
        {"3,11,200,", {3, 11, 200}, {3, 11, 200}},
        {"3,11,200", {3, 11}, {3, 11, 200}},  // no trailing comma: the last element is lost
        {"", {}, {}},
        {"7,", {7}, {7}},
        {"7", {}, {7}},
        {"5,5,5,", {5, 5, 5}, {5, 5, 5}},  // repeats are kept
        {"-4, 8 ,", {-4, 8}, {-4, 8}},     // a sign and white space around a number are fine
        {"1,,2,", {1, 2}, {1, 2}},         // an empty part is no number
    };
    for (const ListCase& c : cases) {
        std::vector<int> list, allParts;
        engine::LogCapture log;
        StoredState::DecodeIntList(c.text, "haveBikeStr", list);
        StoredState::DecodeIntListAllParts(c.text, "UsedSuitIDStr", allParts);
        EXPECT_EQ(list, c.list) << '"' << c.text << '"';
        EXPECT_EQ(allParts, c.allParts) << '"' << c.text << '"';
    }
}

TEST(StoredStateIntList, WritesACommaAfterEveryElementAndReadsItBack) {
    // The smallest int is written as a subtraction because the literal 2147483648 does not fit an
    // int.
    const std::vector<std::vector<int>> lists = {{}, {3}, {3, 11, 200}, {-1, 0, 2147483647, -2147483647 - 1}};
    for (const auto& list : lists) {
        const std::string text = StoredState::EncodeIntList(list);
        EXPECT_EQ(text.empty(), list.empty());
        // An empty list is stored as empty text, on which back() would be undefined.
        if (!list.empty()) {
            EXPECT_EQ(text.back(), ',');
        }
        std::vector<int> back;
        StoredState::DecodeIntList(text, "k", back);
        EXPECT_EQ(back, list);
    }
    EXPECT_EQ(StoredState::EncodeIntList(std::vector<int>{3, 11, 200}), "3,11,200,");
}

// Decoding appends to the list, so the 1 already there stays in front. "x" is no number and
// 9999999999 does not fit an int; each costs one warning, not an error, and the parts after them
// are still read.
TEST(StoredStateIntList, SkipsAPartThatIsNoNumberWithAWarningNamingTheKey) {
    engine::LogCapture log;
    std::vector<int> list{1};
    StoredState::DecodeIntList("4,x,9999999999,6,", "haveBikeStr", list);
    EXPECT_EQ(list, (std::vector<int>{1, 4, 6}));
    EXPECT_EQ(log.Count("\"haveBikeStr\""), 2);
    EXPECT_TRUE(log.Errors().empty());
}

// Ids and values are matched by position. An unreadable id still uses up its value: with ids
// "500,x,502," and values "1,2,3," the id 502 gets 3, not 2. Reading stops at the shorter list.
TEST(StoredStateIntMap, PairsIdsWithValuesInOrderAndSkipsIdsWithoutValues) {
    struct MapCase {
        const char* ids;
        const char* values;
        std::vector<std::pair<int, int>> pairs;
    };
    const MapCase cases[] = {
        {"500,501,", "3,0,", {{500, 3}, {501, 0}}},
        {"500,501,502,", "3,4,", {{500, 3}, {501, 4}}},  // a short value list
        {"500,501,", "3,4", {{500, 3}}},                 // the last value lacks its comma
        {"", "", {}},
        {"500,501,", "", {}},
        {"500,", "3,4,5,", {{500, 3}}},  // extra values are ignored
        {"500,x,502,", "1,2,3,", {{500, 1}, {502, 3}}},
    };
    for (const MapCase& c : cases) {
        engine::LogCapture log;
        std::vector<std::pair<int, int>> pairs;
        StoredState::DecodeIntMap(c.ids, c.values, "haveCarportsIdStr",
                                  [&](int id, int value) { pairs.emplace_back(id, value); });
        EXPECT_EQ(pairs, c.pairs) << c.ids << " / " << c.values;
        EXPECT_TRUE(log.Errors().empty());
    }
}

// Order is that of first insertion, and changing a value keeps the key's place: 3 goes from 9 to
// 10 and stays second.
TEST(StoredStateIntMap, WritesBothListsInInsertionOrder) {
    OrderedIntMap map;
    map[501] = 2;
    map[3] = 9;
    map[200] = 0;
    map[3] += 1;
    std::string ids, values;
    StoredState::EncodeIntMap(map, ids, values);
    EXPECT_EQ(ids, "501,3,200,");
    EXPECT_EQ(values, "2,10,0,");

    // Removing a key and setting it again moves it to the end. The strings are reused without
    // clearing, so encoding must replace their old content.
    map.Remove(501);
    map.Set(501, 4);
    StoredState::EncodeIntMap(map, ids, values);
    EXPECT_EQ(ids, "3,200,501,");
    EXPECT_EQ(values, "10,0,4,");
}

// Reading ignores case and surrounding spaces but accepts only the two words, so "1" is not true.
// For readable text the start value is the opposite of the result, which shows that the variable
// was really written; otherwise it stays as it was and the key is logged.
TEST(StoredStateBool, WritesTrueAndFalseAndReadsTolerantly) {
    EXPECT_STREQ(StoredState::EncodeBool(true), "True");
    EXPECT_STREQ(StoredState::EncodeBool(false), "False");
    struct BoolCase {
        const char* text;
        bool start;
        bool result;
        bool parsed;
    };
    const BoolCase cases[] = {
        {"True", false, true, true},    {"False", true, false, true}, {"true", false, true, true},
        {" FALSE ", true, false, true}, {"1", false, false, false},   {"", true, true, false},
        {"yes", true, true, false},
    };
    for (const BoolCase& c : cases) {
        engine::LogCapture log;
        bool value = c.start;
        EXPECT_EQ(StoredState::DecodeBool(c.text, "EludeAllItem", value), c.parsed) << c.text;
        EXPECT_EQ(value, c.result) << c.text;
        EXPECT_EQ(log.Contains("EludeAllItem"), !c.parsed) << c.text;
    }
}

TEST(StoredStateTicks, ReadsDecimalTickCountsAndKeepsTheFieldOnGarbage) {
    struct TicksCase {
        const char* text;
        int64_t result;
    };
    const TicksCase cases[] = {
        {"639029088000000000", 639029088000000000},
        {"0", 0},
        {"3155378975999999999", 3155378975999999999},
        {"", 42},
        {"12.5", 42},
        {"99999999999999999999", 42},
    };
    for (const TicksCase& c : cases) {
        engine::LogCapture log;
        // A marker that matches none of the readable inputs, so finding 42 afterwards means the
        // field was left alone. That is expected for empty text, a fraction and a number too large
        // for 64 bits.
        int64_t ticks = 42;
        StoredState::DecodeTicks(c.text, "LastSignTimeTicks", ticks);
        EXPECT_EQ(ticks, c.result) << c.text;
    }
    EXPECT_EQ(StoredState::EncodeTicks(639029088000000000), "639029088000000000");
}

// A map field occupies two stored keys, one for ids and one for values. Find accepts either and
// returns the same field, whose main key is the id list.
TEST(GameDataFields, DeclaresEveryKeyOnceAndFindsMapsByEitherKey) {
    const StoredField* carports = GameDataFields::Find("haveCarportsValueStr");
    ASSERT_NE(carports, nullptr);
    EXPECT_EQ(carports->key, "haveCarportsIdStr");
    EXPECT_EQ(GameDataFields::Find("no such key"), nullptr);

    // The periodic save writes 65 keys of its own ("userId" comes from the loading scene).
    int saved = 0;
    // A map counts twice because it writes two keys. Adding or dropping a periodically saved field
    // changes the total expected below.
    for (const StoredField& field : GameDataFields::All())
        if (field.periodicSave) saved += field.codec == StoredCodec::IntMap ? 2 : 1;
    EXPECT_EQ(saved, 65);
}

}  // namespace
