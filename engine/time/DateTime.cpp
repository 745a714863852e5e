/*
 * Keeps a moment as one count of ticks since 0001-01-01 and derives the calendar fields from it on
 * demand. The constructors clamp the count into 0 to kMaxTicks; the field constructor goes through
 * DaysFromCivil, and the getters go the other way through Civil and CivilFromDays. Those two
 * conversions must stay exact inverses, since AddMonths and DayOfYear use both directions.
 */
#include "engine/time/DateTime.h"

#include <algorithm>

#include "engine/text/DateParts.h"

namespace engine {

namespace {

// Days from 0001-01-01 to year/month/day (proleptic Gregorian), after H. Hinnant's civil algorithms.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so the leap day comes last and January and February belong to
    // the year before. 0001-01-01 becomes y = 0, doy = 306, and 306 - 719468 + 719162 = 0.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const int64_t daysFrom1970 = era * 146097 + static_cast<int64_t>(doe) - 719468;
    return daysFrom1970 + 719162;  // 719162 days from 0001-01-01 to 1970-01-01
}

void CivilFromDays(int64_t daysFrom0001, int& year, int& month, int& day) {
    int64_t z = daysFrom0001 - 719162 + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out before dividing by 365. On the last day of a 400-year era, doe =
    // 146096, this is (146096 - 100 + 4 - 1) / 365 = 399; without the last term it would be 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    year = static_cast<int>(y + (m <= 2));
    month = static_cast<int>(m);
    day = static_cast<int>(d);
}


}  // namespace

DateTime::DateTime(int64_t ticks, DateTimeKind kind)
    : ticks_(std::clamp<int64_t>(ticks, 0, kMaxTicks)), kind_(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : kind_(kind) {
    // The order matters, because the last day depends on the clamped year and month: 2023-02-31
    // becomes 2023-02-28. Hour, minute and second are not clamped but added, so hour 24 carries
    // into the next day.
    year = std::clamp(year, 1, 9999);
    month = std::clamp(month, 1, 12);
    day = std::clamp(day, 1, DaysInMonth(year, month));
    int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    ticks_ = std::clamp<int64_t>(
        days * kTicksPerDay + hour * kTicksPerHour + minute * kTicksPerMinute + second * kTicksPerSecond, 0,
        kMaxTicks);
}

DateTime DateTime::FromUnixSeconds(int64_t unixSeconds, DateTimeKind kind) {
    return DateTime(kUnixEpochTicks + unixSeconds * kTicksPerSecond, kind);
}

bool DateTime::IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DateTime::DaysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

int64_t DateTime::ToUnixSeconds() const {
    int64_t d = ticks_ - kUnixEpochTicks;
    int64_t s = d / kTicksPerSecond;
    // Division truncates toward zero, so one tick before the epoch would give 0; stepping down
    // makes it -1.
    if (d % kTicksPerSecond < 0) --s;
    return s;
}

void DateTime::Civil(int& year, int& month, int& day) const {
    CivilFromDays(ticks_ / kTicksPerDay, year, month, day);
}

int DateTime::Year() const {
    int y, m, d;
    Civil(y, m, d);
    return y;
}
int DateTime::Month() const {
    int y, m, d;
    Civil(y, m, d);
    return m;
}
int DateTime::Day() const {
    int y, m, d;
    Civil(y, m, d);
    return d;
}

// 0 is Sunday and 6 Saturday: day 0 gives (0 + 1) % 7 = 1.
int DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<int>((ticks_ / kTicksPerDay + 1) % 7);
}

int DateTime::DayOfYear() const {
    int y, m, d;
    Civil(y, m, d);
    return static_cast<int>(ticks_ / kTicksPerDay - DaysFromCivil(y, 1, 1)) + 1;
}

DateTime DateTime::AddMonths(int months) const {
    int y, m, d;
    Civil(y, m, d);
    // Months count from zero so that / and % split them: January 2024 plus 1 is 24289, which gives
    // 2024 and month 2, and a day of 31 is cut to 29.
    int total = (y * 12 + (m - 1)) + months;
    int ny = total / 12, nm = total % 12 + 1;
    int nd = std::min(d, DaysInMonth(std::clamp(ny, 1, 9999), nm));
    DateTime date(ny, nm, nd, 0, 0, 0, kind_);
    // Adds back the time of day from the ticks, including the fraction of a second that the field
    // constructor cannot take.
    return DateTime(date.ticks_ + ticks_ % kTicksPerDay, kind_);
}

engine::DateParts DateTime::ToParts() const {
    int y, mo, d;
    // One Civil call yields all three fields, where Year(), Month() and Day() would each repeat
    // the conversion.
    Civil(y, mo, d);
    DateParts p;
    p.year = y;
    p.month = mo;
    p.day = d;
    p.hour = Hour();
    p.minute = Minute();
    p.second = Second();
    p.millisecond = Millisecond();
    p.dayOfWeek = DayOfWeek();
    return p;
}

std::string DateTime::ToString(const std::string& pattern) const { return FormatDate(ToParts(), pattern); }

}  // namespace engine
