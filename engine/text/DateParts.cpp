#include "engine/text/DateParts.h"

#include "engine/log/Debug.h"

namespace engine {

namespace {

constexpr const char* kDayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                     "Thursday", "Friday", "Saturday"};
constexpr const char* kDayAbbreviations[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};
constexpr const char* kMonthAbbreviations[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Zero-padded decimal of a non-negative value (a negative one keeps its sign in front).
void AppendPadded(std::string& out, std::int64_t value, int minDigits) {
    if (value < 0) {
        out += '-';
        value = -value;
    }
    const std::string digits = std::to_string(value);
    for (int i = static_cast<int>(digits.size()); i < minDigits; ++i) out += '0';
    out += digits;
}

int RunLength(std::string_view p, std::size_t i) {
    std::size_t j = i;
    while (j < p.size() && p[j] == p[i]) ++j;
    return static_cast<int>(j - i);
}

// The fraction of a second in `digits` places (1..7) from the milliseconds.
std::int64_t Fraction(int millisecond, int digits) {
    std::int64_t ticks = static_cast<std::int64_t>(millisecond) * 10000;  // 100-ns units
    for (int i = digits; i < 7; ++i) ticks /= 10;
    return ticks;
}

// Appends the F form of the fraction: trailing zeros dropped, and with them a point just before.
void AppendTrimmedFraction(std::string& out, std::int64_t fraction, int digits) {
    while (digits > 0 && fraction % 10 == 0) {
        fraction /= 10;
        --digits;
    }
    if (digits > 0) {
        AppendPadded(out, fraction, digits);
    } else if (!out.empty() && out.back() == '.') {
        out.pop_back();
    }
}

// Copies a quoted literal starting at the quote `p[i]`; false when it is never closed.
bool AppendQuoted(std::string& out, std::string_view p, std::size_t& i) {
    const char quote = p[i];
    for (std::size_t j = i + 1; j < p.size(); ++j) {
        if (p[j] == '\\' && j + 1 < p.size()) {
            out += p[++j];
        } else if (p[j] == quote) {
            i = j;
            return true;
        } else {
            out += p[j];
        }
    }
    return false;
}

std::string_view StandardDatePattern(char c) {
    switch (c) {
        case 'd':
            return "MM/dd/yyyy";
        case 'D':
            return "dddd, dd MMMM yyyy";
        case 'f':
            return "dddd, dd MMMM yyyy HH:mm";
        case 'F':
            return "dddd, dd MMMM yyyy HH:mm:ss";
        case 'g':
            return "MM/dd/yyyy HH:mm";
        case 'G':
            return "MM/dd/yyyy HH:mm:ss";
        case 'm':
        case 'M':
            return "MMMM dd";
        case 'r':
        case 'R':
            return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
        case 's':
            return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
        case 't':
            return "HH:mm";
        case 'T':
            return "HH:mm:ss";
        case 'u':
            return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
        case 'y':
        case 'Y':
            return "yyyy MMMM";
        default:
            return {};
    }
}

int Wrap(int value, int count) { return ((value % count) + count) % count; }

const char* BadDate(std::string_view pattern, const char* why) {
    Debug::LogError("FormatDate: " + std::string(why) + " in the pattern \"" + std::string(pattern) + "\"");
    return nullptr;
}

bool AppendCustomDate(std::string& out, const DateParts& t, std::string_view p) {
    for (std::size_t i = 0; i < p.size(); ++i) {
        const char c = p[i];
        const int n = RunLength(p, i);
        switch (c) {
            case 'y':
                AppendPadded(out, n <= 2 ? t.year % 100 : t.year, n);
                i += n - 1;
                break;
            case 'M':
                if (n >= 3) {
                    out += (n == 3 ? kMonthAbbreviations : kMonthNames)[Wrap(t.month - 1, 12)];
                } else {
                    AppendPadded(out, t.month, n);
                }
                i += n - 1;
                break;
            case 'd':
                if (n >= 3) {
                    out += (n == 3 ? kDayAbbreviations : kDayNames)[Wrap(t.dayOfWeek, 7)];
                } else {
                    AppendPadded(out, t.day, n);
                }
                i += n - 1;
                break;
            case 'h': {
                const int h12 = t.hour % 12;
                AppendPadded(out, h12 == 0 ? 12 : h12, n > 2 ? 2 : n);
                i += n - 1;
                break;
            }
            case 'H':
            case 'm':
            case 's':
                AppendPadded(out, c == 'H' ? t.hour : (c == 'm' ? t.minute : t.second), n > 2 ? 2 : n);
                i += n - 1;
                break;
            case 'f':
            case 'F':
                if (n > 7) return BadDate(p, "more than seven fraction digits");
                if (c == 'f') {
                    AppendPadded(out, Fraction(t.millisecond, n), n);
                } else {
                    AppendTrimmedFraction(out, Fraction(t.millisecond, n), n);
                }
                i += n - 1;
                break;
            case 't':
                out += n == 1 ? (t.hour < 12 ? "A" : "P") : (t.hour < 12 ? "AM" : "PM");
                i += n - 1;
                break;
            case 'g':
                out += "A.D.";
                i += n - 1;
                break;
            case 'z':
            case 'K':
                return BadDate(p, "a time-zone letter has no zone to show");
            case '\'':
            case '"':
                if (!AppendQuoted(out, p, i)) return BadDate(p, "an unclosed quote");
                break;
            case '%':
                // "%d" is the one-letter custom pattern d.
                if (i + 1 >= p.size() || p[i + 1] == '%') return BadDate(p, "a stray %");
                break;
            case '\\':
                if (i + 1 >= p.size()) return BadDate(p, "a \\ at the end");
                out += p[++i];
                break;
            default:
                out += c;
                break;
        }
    }
    return true;
}

bool AppendCustomDuration(std::string& out, const DurationParts& d, std::string_view p) {
    const auto abs64 = [](std::int64_t v) { return v < 0 ? -v : v; };
    for (std::size_t i = 0; i < p.size(); ++i) {
        const char c = p[i];
        const int n = RunLength(p, i);
        switch (c) {
            case 'd':
                if (n > 8) return false;
                AppendPadded(out, abs64(d.days), n);
                i += n - 1;
                break;
            case 'h':
            case 'm':
            case 's':
                if (n > 2) return false;
                AppendPadded(out, abs64(c == 'h' ? d.hours : (c == 'm' ? d.minutes : d.seconds)), n);
                i += n - 1;
                break;
            case 'f':
            case 'F':
                if (n > 7) return false;
                if (c == 'f') AppendPadded(out, 0, n);
                i += n - 1;
                break;
            case '\'':
            case '"':
                if (!AppendQuoted(out, p, i)) return false;
                break;
            case '%':
                if (i + 1 >= p.size() || p[i + 1] == '%') return false;
                break;
            case '\\':
                if (i + 1 >= p.size()) return false;
                out += p[++i];
                break;
            default:
                return false;  // a time span takes no unquoted literal
        }
    }
    return true;
}

}  // namespace

int DateParts::DayOfWeekOf(int year, int month, int day) {
    // Days from 0001-01-01 (a Monday) in the proleptic Gregorian calendar.
    static constexpr int kDaysBefore[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    const int m = Wrap(month - 1, 12);
    const std::int64_t y = year - 1;
    std::int64_t days = y * 365 + y / 4 - y / 100 + y / 400 + kDaysBefore[m] + (day - 1);
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (leap && m >= 2) ++days;
    return static_cast<int>(((days + 1) % 7 + 7) % 7);
}

DateParts DateParts::Make(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    return DateParts{year, month, day, hour, minute, second, millisecond, DayOfWeekOf(year, month, day)};
}

bool DateFormat::Append(std::string& out, const DateParts& date, std::string_view pattern) {
    if (pattern.empty()) pattern = "G";
    if (pattern.size() == 1) {
        const std::string_view standard = StandardDatePattern(pattern[0]);
        if (standard.empty()) {
            BadDate(pattern, "an unknown one-letter pattern");
            return false;
        }
        pattern = standard;
    }
    const std::size_t mark = out.size();
    if (AppendCustomDate(out, date, pattern)) return true;
    out.resize(mark);
    return false;
}

std::string FormatDate(const DateParts& date, std::string_view pattern) {
    std::string out;
    DateFormat::Append(out, date, pattern);
    return out;
}

DurationParts DurationParts::FromSeconds(std::int64_t seconds) {
    DurationParts d;
    d.days = seconds / 86400;
    d.hours = static_cast<int>((seconds / 3600) % 24);
    d.minutes = static_cast<int>((seconds / 60) % 60);
    d.seconds = static_cast<int>(seconds % 60);
    d.totalHours = seconds / 3600;
    d.totalMinutes = seconds / 60;
    return d;
}

std::string FormatDuration(std::int64_t seconds, std::string_view pattern) {
    const DurationParts d = DurationParts::FromSeconds(seconds);
    std::string out;
    if (pattern.empty() || pattern == "c" || pattern == "t" || pattern == "T" || pattern == "g" ||
        pattern == "G") {
        const bool general = pattern == "g" || pattern == "G";
        if (seconds < 0) out += '-';
        const auto abs64 = [](std::int64_t v) { return v < 0 ? -v : v; };
        if (d.days != 0 || pattern == "G") {
            AppendPadded(out, abs64(d.days), 1);
            out += general ? ':' : '.';
        }
        AppendPadded(out, abs64(d.hours), pattern == "g" ? 1 : 2);
        out += ':';
        AppendPadded(out, abs64(d.minutes), 2);
        out += ':';
        AppendPadded(out, abs64(d.seconds), 2);
        if (pattern == "G") out += ".0000000";
        return out;
    }
    if (!AppendCustomDuration(out, d, pattern)) {
        Debug::LogError("FormatDuration: the pattern \"" + std::string(pattern) +
                        "\" is not a time-span pattern");
        return {};
    }
    return out;
}

}  // namespace engine
