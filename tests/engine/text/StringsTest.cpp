/*
 * Checks the helpers that split, join, trim, change case and replace in UTF-8 text. The tests
 * share no state, and most compare one call with its exact result. The edge cases are empty input,
 * empty separators, and bytes outside ASCII that must pass through whole.
 */
#include <gtest/gtest.h>

#include "engine/log/Debug.h"
#include "engine/text/Strings.h"

using engine::Strings;
using Parts = std::vector<std::string>;

TEST(Strings, SplitKeepsEmptyEntriesLikeTheStoredLists) {
    EXPECT_EQ(Strings::Split("1,2,3,", ','), (Parts{"1", "2", "3", ""}));
    EXPECT_EQ(Strings::Split("", ','), (Parts{""}));
    EXPECT_EQ(Strings::Split(",,", ','), (Parts{"", "", ""}));
    EXPECT_EQ(Strings::Split("cn-a", '-'), (Parts{"cn", "a"}));
    EXPECT_EQ(Strings::Split("b", '-'), (Parts{"b"}));
    // The separator at the end still opens one more, empty entry, just as with a single character.
    EXPECT_EQ(Strings::Split("a--b--", "--"), (Parts{"a", "b", ""}));
    // An empty separator does not split; the whole text is the only entry.
    EXPECT_EQ(Strings::Split("abc", ""), (Parts{"abc"}));
    EXPECT_EQ(Strings::Join(Parts{"1", "2", ""}, ","), "1,2,");
}

TEST(Strings, TrimRemovesAsciiAndUnicodeWhiteSpaceOnly) {
    EXPECT_EQ(Strings::Trim("  \t x y \r\n"), "x y");
    EXPECT_EQ(Strings::Trim("\xE3\x80\x80\xE6\x97\xA5\xC2\xA0"), "\xE6\x97\xA5");  // ideographic space, NBSP
    EXPECT_EQ(Strings::Trim(" \t "), "");
    EXPECT_EQ(Strings::Trim(""), "");
    EXPECT_EQ(Strings::TrimStart("  a "), "a ");
    EXPECT_EQ(Strings::TrimEnd("  a "), "  a");
    // A character whose last byte looks like a space byte is not trimmed.
    EXPECT_EQ(Strings::Trim("\xE6\x97\xA5"), "\xE6\x97\xA5");
    // A lone invalid byte is not white space and is kept as it is.
    EXPECT_EQ(Strings::TrimEnd("x\xFF"), "x\xFF");
}

TEST(Strings, CaseChangesTouchAsciiLettersOnly) {
    EXPECT_EQ(Strings::ToUpper("cn-a \xC3\xA9"), "CN-A \xC3\xA9");
    EXPECT_EQ(Strings::ToLower("JP-B Ä"), "jp-b Ä");
    EXPECT_TRUE(Strings::EqualsIgnoreCase("True", "tRUE"));
    EXPECT_FALSE(Strings::EqualsIgnoreCase("True", "Tru"));
}

TEST(Strings, ReplaceChangesEveryOccurrenceLeftToRight) {
    EXPECT_EQ(Strings::Replace("a.b.c", ".", "::"), "a::b::c");
    // Matches do not overlap: the first two letters become b and the single one left no longer
    // matches.
    EXPECT_EQ(Strings::Replace("aaa", "aa", "b"), "ba");
    // Inserted text is not searched again, otherwise this replacement would not end.
    EXPECT_EQ(Strings::Replace("{0} won", "{0}", "{0}{0}"), "{0}{0} won");
    EXPECT_EQ(Strings::Replace("abc", "x", "y"), "abc");
    engine::LogCapture log;
    // An empty search text would match everywhere, so the input comes back unchanged and an error
    // is logged.
    EXPECT_EQ(Strings::Replace("abc", "", "y"), "abc");
    EXPECT_EQ(log.Errors().size(), 1u);
}
