/*
 * Fixes the text form, the hash and the generated values of Guid, all derived from its 16 bytes.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/math/Guid.h"

using engine::Guid;
using engine::Xorshift128;

TEST(Guid, PrintsTheFirstThreeFieldsAsLittleEndianNumbers) {
    Guid::Bytes bytes{};
    for (int i = 0; i < 16; ++i) bytes[i] = static_cast<uint8_t>(i);
    EXPECT_EQ(Guid(bytes).ToString(), "03020100-0504-0706-0809-0a0b0c0d0e0f");
    EXPECT_EQ(Guid().ToString(), "00000000-0000-0000-0000-000000000000");
    // Bytes above 0x7F must still print as exactly two lowercase digits.
    Guid::Bytes high{};
    high.fill(0xAB);
    EXPECT_EQ(Guid(high).ToString(), "abababab-abab-abab-abab-abababababab");
}

TEST(Guid, HashIsTheXorOfItsFourWords) {
    // Read as little-endian words these are 0x1, 0x200, 0x40000 and 0x08000000, whose XOR is
    // 0x08040201.
    Guid::Bytes bytes = {1, 0, 0, 0, 0, 2, 0, 0, 0, 0, 4, 0, 0, 0, 0, 8};
    EXPECT_EQ(Guid(bytes).GetHashCode(), 0x08040201);
    // Setting the top bit makes the signed hash negative.
    bytes[15] = 0x88;
    EXPECT_EQ(Guid(bytes).GetHashCode(), static_cast<int32_t>(0x88040201u));
    EXPECT_EQ(Guid().GetHashCode(), 0);
}

TEST(Guid, FromGeneratorIsVersionFourAndReplaysWithTheSeed) {
    Xorshift128 random(42);
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        std::string text = Guid::FromGenerator(random).ToString();
        ASSERT_EQ(text.size(), 36u);
        for (int dash : {8, 13, 18, 23}) ASSERT_EQ(text[dash], '-');
        // Index 14 holds the version digit, and index 19 the variant digit, whose top two bits are
        // 10, hence 8, 9, a or b.
        ASSERT_EQ(text[14], '4');
        ASSERT_NE(std::string("89ab").find(text[19]), std::string::npos) << text;
        ASSERT_EQ(text.find_first_not_of("0123456789abcdef-"), std::string::npos);
        seen.insert(text);
    }
    EXPECT_EQ(seen.size(), 200u);

    // Equal seeds give equal first values, while a second draw from the same generator moves on.
    Xorshift128 a(7), b(7);
    Guid first = Guid::FromGenerator(a);
    EXPECT_EQ(first, Guid::FromGenerator(b));
    EXPECT_NE(first, Guid::FromGenerator(a));
}
