/*
 * Does date arithmetic on a single integer: sums and differences work on ticks, and the accessors
 * divide ticks down to hours, minutes and the like. TimeSpan is a signed length, while DateTime is
 * a calendar point that is brought back into range when it is built from ticks. Subtracting two
 * DateTimes gives a TimeSpan, and adding a TimeSpan gives a DateTime of the same kind.
 */
#pragma once
// Calendar instants as the stored state keeps them: 100-ns ticks since 0001-01-01 00:00.
// A DateTime is either UTC or local (wall time at the device's time-zone offset).

#include <cstdint>
#include <string>

#include "engine/text/DateParts.h"

namespace engine {

inline constexpr int64_t kTicksPerMillisecond = 10'000;
inline constexpr int64_t kTicksPerSecond = 10'000'000;
inline constexpr int64_t kTicksPerMinute = kTicksPerSecond * 60;
inline constexpr int64_t kTicksPerHour = kTicksPerMinute * 60;
inline constexpr int64_t kTicksPerDay = kTicksPerHour * 24;
// Ticks at 1970-01-01 00:00.
inline constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000LL;
// One tick short of 3,652,059 whole days: 3,652,059 x 864,000,000,000 - 1.
inline constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999LL;  // 9999-12-31 23:59:59.9999999

class TimeSpan {
  public:
    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}
    // The cast drops a part of a tick towards zero: 0.25 gives 2,500,000 ticks, half a tick gives
    // none. The product must fit in int64_t, or the cast is undefined.
    static constexpr TimeSpan FromSeconds(double s) {
        return TimeSpan(static_cast<int64_t>(s * kTicksPerSecond));
    }
    static constexpr TimeSpan FromMinutes(double m) { return FromSeconds(m * 60.0); }
    static constexpr TimeSpan FromHours(double h) { return FromSeconds(h * 3600.0); }
    static constexpr TimeSpan FromDays(double d) { return FromSeconds(d * 86400.0); }

    constexpr int64_t Ticks() const { return ticks_; }
    // Integer division rounds towards zero, so a negative span has negative parts: -90 minutes
    // gives Hours() -1 and Minutes() -30.
    constexpr int Days() const { return static_cast<int>(ticks_ / kTicksPerDay); }
    constexpr int Hours() const { return static_cast<int>((ticks_ / kTicksPerHour) % 24); }
    constexpr int Minutes() const { return static_cast<int>((ticks_ / kTicksPerMinute) % 60); }
    constexpr int Seconds() const { return static_cast<int>((ticks_ / kTicksPerSecond) % 60); }
    // The Total methods give the whole span in one unit with its fraction: 90 minutes is
    // TotalHours() 1.5, but Hours() 1 and Minutes() 30.
    constexpr double TotalDays() const { return static_cast<double>(ticks_) / kTicksPerDay; }
    constexpr double TotalHours() const { return static_cast<double>(ticks_) / kTicksPerHour; }
    constexpr double TotalMinutes() const { return static_cast<double>(ticks_) / kTicksPerMinute; }
    constexpr double TotalSeconds() const { return static_cast<double>(ticks_) / kTicksPerSecond; }
    constexpr double TotalMilliseconds() const { return static_cast<double>(ticks_) / kTicksPerMillisecond; }

    constexpr auto operator<=>(const TimeSpan&) const = default;
    constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(ticks_ + o.ticks_); }
    constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(ticks_ - o.ticks_); }
    constexpr TimeSpan operator-() const { return TimeSpan(-ticks_); }

  private:
    int64_t ticks_ = 0;
};

// Only a label: arithmetic carries it along and comparisons skip it. The time-zone offset is
// applied by VirtualClock when it converts.
enum class DateTimeKind { Unspecified, Utc, Local };

class DateTime {
  public:
    constexpr DateTime() = default;
    // Ticks outside 0..kMaxTicks are clamped: a corrupt stored value never makes an invalid date.
    explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static DateTime MinValue() { return DateTime(0); }
    static DateTime MaxValue() { return DateTime(kMaxTicks); }
    static DateTime FromUnixSeconds(int64_t unixSeconds, DateTimeKind kind = DateTimeKind::Utc);
    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    int64_t Ticks() const { return ticks_; }
    DateTimeKind Kind() const { return kind_; }
    int64_t ToUnixSeconds() const;  // floor division: instants before 1970 give negative seconds

    int Year() const;
    int Month() const;
    int Day() const;
    // The division counts whole hours since year 1 and % 24 leaves the hour of the day. This
    // relies on ticks_ not being negative.
    int Hour() const { return static_cast<int>((ticks_ / kTicksPerHour) % 24); }
    int Minute() const { return static_cast<int>((ticks_ / kTicksPerMinute) % 60); }
    int Second() const { return static_cast<int>((ticks_ / kTicksPerSecond) % 60); }
    int Millisecond() const { return static_cast<int>((ticks_ / kTicksPerMillisecond) % 1000); }
    int DayOfWeek() const;  // 0 = Sunday .. 6 = Saturday
    int DayOfYear() const;  // 1..366
    // Cuts back to midnight of the same day and keeps the kind, so a local time gives local
    // midnight.
    DateTime Date() const { return DateTime(ticks_ - ticks_ % kTicksPerDay, kind_); }
    TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % kTicksPerDay); }

    // The sum is made before the constructor clamps it, so it must itself fit in int64_t: from the
    // latest date there is room for about 6.07e18 more ticks. A smaller step past either end stops
    // at that end.
    DateTime AddTicks(int64_t t) const { return DateTime(ticks_ + t, kind_); }
    DateTime Add(TimeSpan s) const { return AddTicks(s.Ticks()); }
    DateTime AddMilliseconds(double v) const {
        return AddTicks(static_cast<int64_t>(v * kTicksPerMillisecond));
    }
    DateTime AddSeconds(double v) const { return AddTicks(static_cast<int64_t>(v * kTicksPerSecond)); }
    DateTime AddMinutes(double v) const { return AddTicks(static_cast<int64_t>(v * kTicksPerMinute)); }
    DateTime AddHours(double v) const { return AddTicks(static_cast<int64_t>(v * kTicksPerHour)); }
    // A day is a fixed 24 hours here, so 1.5 adds 36 hours.
    DateTime AddDays(double v) const { return AddTicks(static_cast<int64_t>(v * kTicksPerDay)); }
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const { return AddMonths(years * 12); }

    // Kinds are not reconciled: a local time minus a UTC time is off by the time-zone offset. Two
    // values in range cannot overflow.
    TimeSpan operator-(const DateTime& o) const { return TimeSpan(ticks_ - o.ticks_); }
    DateTime operator+(TimeSpan s) const { return Add(s); }
    DateTime operator-(TimeSpan s) const { return AddTicks(-s.Ticks()); }
    // Like the runtime the game was written for, comparisons look at ticks only, not the kind.
    bool operator==(const DateTime& o) const { return ticks_ == o.ticks_; }
    // A hand-written <=> does not bring == with it, which is why both are defined.
    auto operator<=>(const DateTime& o) const { return ticks_ <=> o.ticks_; }

    // The calendar parts, for the text formatter.
    DateParts ToParts() const;
    // A .NET-style date pattern ("yyyy-MM-dd-HH-mm-ss"), formatted by engine/text.
    std::string ToString(const std::string& pattern) const;
    // The invariant default text "MM/dd/yyyy HH:mm:ss".
    std::string ToString() const { return ToString("MM/dd/yyyy HH:mm:ss"); }

  private:
    void Civil(int& year, int& month, int& day) const;
    int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace engine
