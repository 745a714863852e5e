#pragma once
// Date and time texts with .NET date-time patterns, invariant culture. The clock lives elsewhere:
// it hands a broken-down time to these helpers, so formatting never depends on a time zone or a
// locale.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

struct DateParts {
    int year = 1;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;   // 0..23
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    int dayOfWeek = 1;  // 0 = Sunday .. 6 = Saturday (0001-01-01 was a Monday)

    // The parts of a proleptic Gregorian date, with its day of the week.
    static DateParts Make(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                          int millisecond = 0);
    static int DayOfWeekOf(int year, int month, int day);
};

// Custom patterns: yyyy yyy yy y, MMMM MMM MM M, dddd ddd dd d, HH H, hh h, mm m, ss s, f..fffffff,
// F..FFFFFFF (trailing zeros and, when nothing is left, the point before them dropped), tt t (AM/PM),
// g (A.D.), ':' and '/' as themselves, 'quoted' and "quoted" text, \x, %x for a one-letter pattern.
// Any other character is copied. One-letter standard patterns: d "MM/dd/yyyy", D "dddd, dd MMMM yyyy",
// t "HH:mm", T "HH:mm:ss", f, F, g, G (the default "MM/dd/yyyy HH:mm:ss"), M/m "MMMM dd",
// Y/y "yyyy MMMM", s "yyyy-MM-ddTHH:mm:ss", u "yyyy-MM-dd HH:mm:ssZ".
// A pattern the runtime would refuse (an unknown one-letter pattern, 8 or more f, an unclosed
// quote, a time-zone letter) logs an error; Append returns false and appends nothing.
class DateFormat {
  public:
    static bool Append(std::string& out, const DateParts& date, std::string_view pattern);
};

std::string FormatDate(const DateParts& date, std::string_view pattern = "G");

// A duration split like a time span: days, hours 0..23, minutes, seconds; negative when the
// seconds are (each part then keeps the sign of the whole, as the runtime's components do).
struct DurationParts {
    std::int64_t days = 0;
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    std::int64_t totalHours = 0;    // days * 24 + hours
    std::int64_t totalMinutes = 0;  // totalHours * 60 + minutes

    static DurationParts FromSeconds(std::int64_t seconds);
};

// Time-span custom patterns: d..dddddddd (days, at least n digits), h hh, m mm, s ss, f.. and F..
// (always zero here: durations are whole seconds); literal text must be quoted or escaped
// ("hh\\:mm\\:ss", "d'd 'hh'h'"), as the runtime demands. The sign is never written. An empty
// pattern or "c" gives the constant form "[-][d.]hh:mm:ss". A bad pattern logs an error and gives "".
std::string FormatDuration(std::int64_t seconds, std::string_view pattern = "c");

}  // namespace engine
