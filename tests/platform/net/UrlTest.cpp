/*
 * Checks escaping at two levels: a single key or value has its delimiters encoded too, while a
 * whole URL keeps its delimiters and has only the bytes that may not appear in it escaped.
 */
#include <gtest/gtest.h>

#include "platform/net/Url.h"

using platform::BuildQuery;
using platform::EscapeUnsafeUrlBytes;
using platform::PercentEncode;

TEST(Url, PercentEncodeKeepsOnlyUnreservedCharacters) {
    // The last row passes its length, 2, because a string built from the bare literal would stop
    // at the NUL and be empty.
    const std::pair<std::string, std::string> table[] = {
        {"", ""},
        {"AZaz09-._~", "AZaz09-._~"},
        {"2024/5/1 12:00:00", "2024%2F5%2F1%2012%3A00%3A00"},
        {"a+b=c&d?e#f%", "a%2Bb%3Dc%26d%3Fe%23f%25"},
        {"中", "%E4%B8%AD"},
        {std::string("\0\n", 2), "%00%0A"},
    };
    for (const auto& [raw, encoded] : table) EXPECT_EQ(PercentEncode(raw), encoded) << raw;
}

TEST(Url, BuildQueryJoinsEncodedPairs) {
    EXPECT_EQ(BuildQuery({}), "");
    EXPECT_EQ(BuildQuery({{"language", "Chinese Simplified"}, {"time", "1/2/2024 3:04:05 PM"}}),
              "language=Chinese%20Simplified&time=1%2F2%2F2024%203%3A04%3A05%20PM");
    EXPECT_EQ(BuildQuery({{"a&b", "="}}), "a%26b=%3D");
}

TEST(Url, EscapeUnsafeUrlBytesLeavesAValidUrlAlone) {
    // The %2F must come back unchanged: escaping its percent sign again would give %252F, a
    // different value.
    const std::string valid = "https://cdn.example.com/a/b.txt?time=2024%2F1&x=y#top";
    EXPECT_EQ(EscapeUnsafeUrlBytes(valid), valid);
    EXPECT_EQ(EscapeUnsafeUrlBytes("http://h/p?time=2024/5/1 12:00:00&l=中"),
              "http://h/p?time=2024/5/1%2012:00:00&l=%E4%B8%AD");
    EXPECT_EQ(EscapeUnsafeUrlBytes("http://h/\"<>\\^`{|}\t"), "http://h/%22%3C%3E%5C%5E%60%7B%7C%7D%09");
}
