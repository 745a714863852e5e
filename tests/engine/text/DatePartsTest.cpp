/*
 * Pins down how dates and durations are split into parts and written with .NET-style patterns.
 * DateParts::Make and DurationParts::FromSeconds compute the parts; FormatDate and FormatDuration
 * turn them into text. A LogCapture stands around the formatting tables, because a refused pattern
 * shows itself as an empty result plus one logged error.
 */
#include <gtest/gtest.h>

#include "engine/log/Debug.h"
#include "engine/text/DateParts.h"
#include "engine/text/Format.h"

using engine::DateParts;
using engine::DurationParts;
using engine::FormatDate;
using engine::FormatDuration;

// Days count from Sunday = 0 to Saturday = 6. The year 2000 is divisible by 400 and so has a 29
// February, while 1900 has none.
TEST(DateParts, DayOfWeekFollowsTheGregorianCalendar) {
    EXPECT_EQ(DateParts::DayOfWeekOf(1, 1, 1), 1);  // a Monday
    EXPECT_EQ(DateParts::DayOfWeekOf(1970, 1, 1), 4);
    EXPECT_EQ(DateParts::DayOfWeekOf(2000, 2, 29), 2);
    EXPECT_EQ(DateParts::DayOfWeekOf(2000, 3, 1), 3);
    EXPECT_EQ(DateParts::DayOfWeekOf(1900, 3, 1), 4);  // 1900 was no leap year
    EXPECT_EQ(DateParts::Make(2024, 3, 9).dayOfWeek, 6);
    EXPECT_EQ(DateParts{}.dayOfWeek, DateParts::DayOfWeekOf(1, 1, 1));
}

TEST(DateParts, CustomPatterns) {
    const DateParts t = DateParts::Make(2024, 3, 9, 14, 5, 7, 45);
    struct Case {
        const char* pattern;
        const char* expected;
    };
    // A single letter picks a whole standard pattern, so "d" gives the full date; a leading %
    // makes it a custom one, and "%d" gives just "9". With 45 milliseconds, "ff" cuts 045 to "04"
    // and does not round. An empty pattern acts like "G".
    const Case cases[] = {
        {"yyyy-MM-dd-HH-mm-ss", "2024-03-09-14-05-07"},
        {"yyyy-MM-dd", "2024-03-09"},
        {"HH:mm:ss", "14:05:07"},
        {"MM/dd/yyyy HH:mm:ss", "03/09/2024 14:05:07"},
        {"yyyy/MM/dd", "2024/03/09"},
        {"yyyyMMdd", "20240309"},
        {"dd", "09"},
        {"hh", "02"},
        {"h:mm tt", "2:05 PM"},
        {"h:mm t", "2:05 P"},
        {"%d", "9"},
        {"%M", "3"},
        {"ddd, MMM d", "Sat, Mar 9"},
        {"dddd d MMMM", "Saturday 9 March"},
        {"yy", "24"},
        {"%y", "24"},
        {"yyyyy", "02024"},
        {"HH:mm:ss.fff", "14:05:07.045"},
        {"ss.ff", "07.04"},
        {"ss.FFF", "07.045"},
        {"'Day' d", "Day 9"},
        {"\"at\" HH\\h", "at 14h"},
        {"yyyy-MM-ddTHH", "2024-03-09T14"},
        {"g yyyy", "A.D. 2024"},
        {"G", "03/09/2024 14:05:07"},
        {"", "03/09/2024 14:05:07"},
        {"d", "03/09/2024"},
        {"D", "Saturday, 09 March 2024"},
        {"T", "14:05:07"},
        {"t", "14:05"},
        {"s", "2024-03-09T14:05:07"},
        {"u", "2024-03-09 14:05:07Z"},
        {"M", "March 09"},
        {"y", "2024 March"},
    };
    engine::LogCapture log;
    for (const Case& c : cases) EXPECT_EQ(FormatDate(t, c.pattern), c.expected) << c.pattern;
    EXPECT_TRUE(log.Errors().empty());
}

TEST(DateParts, TwelveHourClockAndTrimmedFractions) {
    // On the twelve-hour clock hour 0 is written as 12 AM and hour 12 as 12 PM.
    EXPECT_EQ(FormatDate(DateParts::Make(2024, 1, 1, 0, 0), "hh tt"), "12 AM");
    EXPECT_EQ(FormatDate(DateParts::Make(2024, 1, 1, 12, 0), "hh tt"), "12 PM");
    EXPECT_EQ(FormatDate(DateParts::Make(2024, 1, 1, 23, 0), "h tt"), "11 PM");
    EXPECT_EQ(FormatDate(DateParts::Make(2024, 1, 1, 0, 0, 7, 500), "ss.FFF"), "07.5");
    // When the trimmed fraction is zero, the point before it goes as well.
    EXPECT_EQ(FormatDate(DateParts::Make(2024, 1, 1, 0, 0, 7, 0), "ss.FFF"), "07");
    // Seven digits is the longest fraction accepted; eight are refused in the next test.
    EXPECT_EQ(FormatDate(DateParts::Make(2024, 1, 1, 0, 0, 7, 0), "ss.fffffff"), "07.0000000");
    EXPECT_EQ(FormatDate(DateParts::Make(5, 1, 1), "yyyy"), "0005");
}

TEST(DateParts, PatternsTheRuntimeRefusesLogAndGiveNothing) {
    const DateParts t = DateParts::Make(2024, 3, 9);
    for (const char* pattern : {"q", "ffffffff", "'open", "HH zzz", "K", "%", "a\\"}) {
        // A new capture for each pattern, so that the count of one belongs to that pattern alone.
        engine::LogCapture log;
        EXPECT_EQ(FormatDate(t, pattern), "") << pattern;
        EXPECT_EQ(log.Errors().size(), 1u) << pattern;
    }
}

TEST(DurationParts, SplitsSecondsLikeATimeSpan) {
    const DurationParts d = DurationParts::FromSeconds(2 * 86400 + 3 * 3600 + 5 * 60 + 9);
    EXPECT_EQ(d.days, 2);
    EXPECT_EQ(d.hours, 3);
    EXPECT_EQ(d.minutes, 5);
    EXPECT_EQ(d.seconds, 9);
    // The totals include the larger units: 2 * 24 + 3 = 51 hours. The plain hours field holds the
    // 3 left over after whole days.
    EXPECT_EQ(d.totalHours, 51);
    EXPECT_EQ(d.totalMinutes, 51 * 60 + 5);
    // The countdown texts: whole hours past a day, then minutes and seconds.
    EXPECT_EQ(engine::Format("{0:d2}:{1:d2}:{2:d2}", d.totalHours, d.minutes, d.seconds), "51:05:09");
    // Division rounds toward zero, so -61 seconds splits into -1 minute and -1 second, both
    // carrying the sign.
    const DurationParts negative = DurationParts::FromSeconds(-61);
    EXPECT_EQ(negative.minutes, -1);
    EXPECT_EQ(negative.seconds, -1);
}

TEST(DurationParts, TimeSpanPatterns) {
    engine::LogCapture log;
    EXPECT_EQ(FormatDuration(3 * 3600 + 5 * 60 + 9), "03:05:09");
    // 90061 is 86400 + 3600 + 60 + 1, one of each unit. The days appear in the default text only
    // when there are some.
    EXPECT_EQ(FormatDuration(90061), "1.01:01:01");
    EXPECT_EQ(FormatDuration(-61), "-00:01:01");
    EXPECT_EQ(FormatDuration(11109, "hh\\:mm\\:ss"), "03:05:09");
    EXPECT_EQ(FormatDuration(11109, "h\\:mm\\:ss"), "3:05:09");
    EXPECT_EQ(FormatDuration(11109, "%h"), "3");
    EXPECT_EQ(FormatDuration(11109, "d'd 'hh'h'"), "0d 03h");
    EXPECT_EQ(FormatDuration(-11109, "hh\\:mm"), "03:05");  // custom patterns never write the sign
    EXPECT_EQ(FormatDuration(11109, "g"), "3:05:09");
    EXPECT_EQ(FormatDuration(90061, "G"), "1:01:01:01.0000000");
    EXPECT_TRUE(log.Errors().empty());
    // Unlike in date patterns, a colon here must be escaped or quoted, so a bare "hh:mm" is
    // refused. The others have too many letters in a row or a quote left open.
    for (const char* pattern : {"hh:mm", "hhh", "ddddddddd", "'x"}) {
        engine::LogCapture bad;
        EXPECT_EQ(FormatDuration(11109, pattern), "") << pattern;
        EXPECT_EQ(bad.Errors().size(), 1u) << pattern;
    }
}
