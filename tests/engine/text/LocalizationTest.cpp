/*
 * Loads small CSV tables into Localization and checks lookup, fallback to English, listeners, load
 * errors and, last, the terms file in the source tree. The fixture loads one table before each of
 * its tests, and a LogCapture beside it records messages, so a test can check both the returned
 * text and what was logged. Tests about loading build their own Localization, since they need
 * other tables or an empty object. A text goes from a CSV cell through Translate and, in some
 * tests, on into Format, which reads it as a format string.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

#include "engine/log/Debug.h"
#include "engine/text/Csv.h"
#include "engine/text/Format.h"
#include "engine/text/Localization.h"

using engine::Localization;
using engine::LogCapture;

namespace {

// The rows differ in how a cell is missing: "congrats" ends after EN, "COLLECT" has an empty DE
// cell, and "StageX" has an empty JP cell followed by a DE text. The English text of "shop_tip"
// holds a comma, so it must stay in quotes to remain one cell. Adding a row changes the term count
// that a test below expects.
constexpr const char* kTerms =
    "term,EN,CN,JP,DE\n"
    "COLLECT,COLLECT,领取,受け取る,\n"
    "StageX,Stage {0},第{0}关,,Level {0}\n"
    "congrats,Congratulations!\n"
    "shop_tip,\"Normal box {0}, luxury box {1}\",普通{0}，豪华{1}\n";

class LocalizationTest : public ::testing::Test {
  protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a table
    // that did not load.
    void SetUp() override { ASSERT_TRUE(loc.LoadFromString(kTerms)); }
    Localization loc;
    // Built with the fixture and so before SetUp runs: an error logged while loading the table
    // would upset the error counts in the tests.
    LogCapture log;
};

}  // namespace

TEST_F(LocalizationTest, TranslatesInTheCurrentLanguageWithEnglishAsFallback) {
    EXPECT_EQ(loc.CurrentLanguage(), "EN");
    EXPECT_EQ(loc.Translate("COLLECT"), "COLLECT");
    ASSERT_TRUE(loc.SetLanguage("CN"));
    EXPECT_EQ(loc.Translate("COLLECT"), "领取");
    EXPECT_EQ(loc.Translate("congrats"), "Congratulations!");  // the row ends before CN
    ASSERT_TRUE(loc.SetLanguage("DE"));
    EXPECT_EQ(loc.Translate("COLLECT"), "COLLECT");  // empty in DE
    // The empty JP cell still takes up its column, otherwise the German text would slide into JP.
    EXPECT_EQ(loc.Translate("StageX"), "Level {0}");
    ASSERT_TRUE(loc.SetLanguage("TH"));  // a known language without a column at all
    EXPECT_EQ(loc.Translate("StageX"), "Stage {0}");
    // TextIn reports the cell itself and does not fall back, so the empty JP cell stays visible
    // here, while Translate would give the English text.
    EXPECT_EQ(loc.TextIn("StageX", "JP"), "");
    EXPECT_EQ(loc.TextIn("COLLECT", "JP"), "受け取る");
    EXPECT_EQ(loc.TermCount(), 4u);
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(LocalizationTest, AnUnknownTermShowsAsItself) {
    // Starts as the opposite of the expected result, so the check below passes only if Translate
    // writes the flag.
    bool found = true;
    EXPECT_EQ(loc.Translate("no_such_term", &found), "no_such_term");
    EXPECT_FALSE(found);
    EXPECT_EQ(loc.Translate("COLLECT", &found), "COLLECT");
    EXPECT_TRUE(found);
    std::string out = "untouched";
    EXPECT_FALSE(loc.TryTranslate("no_such_term", out));
    // A miss leaves the output alone. Translate differs: it returns the term itself, so a caller
    // has to look at the flag to tell a miss from "COLLECT", whose English text equals its term.
    EXPECT_EQ(out, "untouched");
    EXPECT_TRUE(loc.TryTranslate("congrats", out));
    EXPECT_EQ(out, "Congratulations!");
    EXPECT_TRUE(loc.HasTerm("StageX"));
    EXPECT_FALSE(loc.HasTerm("stagex"));  // terms are exact
    EXPECT_EQ(loc.Find("no_such_term"), nullptr);
}

TEST_F(LocalizationTest, TranslationsAreFormatStrings) {
    loc.SetLanguage("CN");
    EXPECT_EQ(engine::Format(loc.Translate("StageX"), 5), "第5关");
    EXPECT_EQ(engine::Format(loc.Translate("shop_tip"), 10, 30), "普通10，豪华30");
    loc.SetLanguage("EN");
    // The comma is part of the text here: the quotes around the CSV cell are gone and {0} and {1}
    // take 10 and 30 in order.
    EXPECT_EQ(engine::Format(loc.Translate("shop_tip"), 10, 30), "Normal box 10, luxury box 30");
}

TEST_F(LocalizationTest, AnUnknownLanguageIsLoggedAndTheLanguageStays) {
    loc.SetLanguage("JP");
    EXPECT_FALSE(loc.SetLanguage("XX"));
    EXPECT_EQ(loc.CurrentLanguage(), "JP");
    // Only "XX" has been tried so far. The count is taken before the empty code, so nothing is
    // fixed about what that one logs.
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_FALSE(loc.SetLanguage(""));
    EXPECT_EQ(loc.CurrentLanguage(), "JP");
    // Codes come lower-cased from the A/B value; they name the same language.
    EXPECT_TRUE(loc.SetLanguage("cnt"));
    // The current language is reported in its upper-case form, whatever case the caller used.
    EXPECT_EQ(loc.CurrentLanguage(), "CNT");
    EXPECT_EQ(Localization::LanguageIndex("EN"), 1);
    EXPECT_EQ(Localization::LanguageIndex("tur"), 12);
    // Only codes are matched, in either case; a language's name gives -1, the result for no match.
    EXPECT_EQ(Localization::LanguageIndex("English"), -1);
}

TEST_F(LocalizationTest, ListenersHearEachRealChangeUntilRemoved) {
    int first = 0, second = 0;
    std::vector<std::string> seen;
    // The lambda captures the counters and the list by reference, so they must outlive the
    // registration or the listener must be removed first.
    const auto a = loc.AddLanguageChangedListener([&] {
        ++first;
        seen.push_back(loc.Translate("COLLECT"));  // the new language is already current
    });
    const auto b = loc.AddLanguageChangedListener([&] { ++second; });
    EXPECT_NE(a, b);
    loc.SetLanguage("CN");
    loc.SetLanguage("CN");  // no change, no call
    loc.SetLanguage("XX");  // refused, no call
    log.Clear();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(seen, std::vector<std::string>{"领取"});
    loc.RemoveListener(a);
    loc.RemoveListener(12345);  // unknown handles are ignored
    loc.SetLanguage("EN");
    EXPECT_EQ(first, 1);
    // Two real changes, to CN and back to EN, reached the second listener; the first was removed
    // between them and stays at 1.
    EXPECT_EQ(second, 2);
}

// The listener list is changed while it is being called: one listener removes another that has not
// had its turn and adds a new one.
TEST_F(LocalizationTest, AListenerRemovedByAnotherDuringTheCallIsNotCalled) {
    Localization::ListenerHandle later = 0;
    int laterCalls = 0, added = 0;
    // Captures "later" by reference because the handle is assigned only after this registration. A
    // copy would hold 0 and remove nothing that was registered here.
    loc.AddLanguageChangedListener([&] {
        loc.RemoveListener(later);
        loc.AddLanguageChangedListener([&] { ++added; });  // joins from the next change on
    });
    // Registered second, so the first listener runs before it and can still remove it. In the
    // other order it would already have been called.
    later = loc.AddLanguageChangedListener([&] { ++laterCalls; });
    loc.SetLanguage("JP");
    EXPECT_EQ(laterCalls, 0);
    EXPECT_EQ(added, 0);
    loc.SetLanguage("EN");
    // The listener added during the change to JP now runs once. This change adds another one,
    // which has to wait in turn, so the count is 1 and not 2.
    EXPECT_EQ(added, 1);
}

TEST(Localization, ABrokenLineIsLoggedWithItsNumberAndSkipped) {
    Localization loc;
    LogCapture log;
    ASSERT_TRUE(
        loc.LoadFromString("term,EN,CN\n"
                           "good,Good,好\n"
                           "bad,\"Bad\"x,坏\n"
                           "toomany,a,b,c\n"
                           ",no term\n"
                           "after,After\n",
                           "test.csv"));
    EXPECT_TRUE(loc.HasTerm("good"));
    EXPECT_TRUE(loc.HasTerm("after"));
    EXPECT_FALSE(loc.HasTerm("bad"));
    EXPECT_FALSE(loc.HasTerm("toomany"));
    ASSERT_EQ(log.Errors().size(), 3u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "test.csv line 3:"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "test.csv line 4:"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "test.csv line 5:"));
}

TEST(Localization, HeadersWithoutTermOrEnglishAreRefused) {
    Localization loc;
    LogCapture log;
    EXPECT_FALSE(loc.LoadFromString("key,EN\na,A\n"));
    EXPECT_FALSE(loc.LoadFromString("term,CN\na,甲\n"));
    EXPECT_FALSE(loc.LoadFromString(""));
    // A refused table leaves no terms behind, and each of the three refusals logs one error: no
    // "term" column, no EN column, no header at all.
    EXPECT_EQ(loc.TermCount(), 0u);
    EXPECT_EQ(log.Errors().size(), 3u);
    // An unknown column is only a warning: the rest loads.
    log.Clear();
    EXPECT_TRUE(loc.LoadFromString("term,EN,XX\na,A,?\n"));
    EXPECT_EQ(loc.Translate("a"), "A");
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "XX"));
}

TEST(Localization, LaterLoadsAddAndReplaceTerms) {
    Localization loc;
    LogCapture log;
    ASSERT_TRUE(loc.LoadFromString("term,EN\na,A\nb,B\n"));
    // The second table names only "b" and "c": "b" is replaced, "c" is added and "a" keeps its
    // text from the first load.
    ASSERT_TRUE(loc.LoadFromString("term,EN\nb,B2\nc,C\n"));
    EXPECT_EQ(loc.Translate("a"), "A");
    EXPECT_EQ(loc.Translate("b"), "B2");
    EXPECT_EQ(loc.Translate("c"), "C");
    loc.Clear();
    EXPECT_EQ(loc.TermCount(), 0u);
}

TEST(Localization, InvalidUtf8IsReplacedNotKept) {
    Localization loc;
    LogCapture log;
    ASSERT_TRUE(loc.LoadFromString("term,EN\na,x\xFFy\n"));
    // The byte FF can't occur in UTF-8. It becomes U+FFFD, the bytes EF BF BD, while its
    // neighbours x and y are kept and the load succeeds with a warning.
    EXPECT_EQ(loc.Translate("a"), "x\xEF\xBF\xBDy");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "UTF-8"));
}

TEST(Localization, AMissingFileIsAnError) {
    Localization loc;
    LogCapture log;
    EXPECT_FALSE(loc.LoadFromFile("/nonexistent/terms.csv"));
    EXPECT_EQ(log.Errors().size(), 1u);
}

// The shipped terms: every language column, English for every term, and texts that Format takes.
TEST(Localization, ShippedTermsAreCompleteInEnglishAndFormatCleanly) {
    const std::string path = std::string(ZANDROVE_SOURCE_DIR) + "/data/i18n/terms.csv";
    Localization loc;
    LogCapture log;
    ASSERT_TRUE(loc.LoadFromFile(path));
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
    EXPECT_GT(loc.TermCount(), 0u);

    std::ifstream in(path, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being read as a function
    // declaration.
    const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto records = engine::Csv::Parse(content);
    ASSERT_FALSE(records.empty());
    // The first header cell is skipped, as it names the term column and not a language. The
    // assertion above guards the access to records[0].
    const std::set<std::string> header(records[0].fields.begin() + 1, records[0].fields.end());
    for (std::string_view code : Localization::kLanguages)
        EXPECT_TRUE(header.count(std::string(code))) << code;

    for (const std::string& term : loc.Terms()) {
        EXPECT_FALSE(loc.TextIn(term, "EN").empty()) << term;
        for (std::string_view code : Localization::kLanguages) {
            const std::string_view text = loc.TextIn(term, code);
            // An empty cell is allowed in languages other than English, which the check above has
            // already required.
            if (text.empty()) continue;
            LogCapture formatLog;
            // Nine arguments give every placeholder from {0} to {8} a value. The result is
            // dropped: only the errors matter, and a fresh capture for each text ties them to one
            // term and language.
            engine::Format(text, "a", "b", "c", "d", "e", "f", "g", "h", "i");
            EXPECT_TRUE(formatLog.Errors().empty()) << term << " in " << code;
        }
    }
}
