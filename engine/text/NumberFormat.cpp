/*
 * Turns numbers into text for standard, custom and empty formats. Except for hexadecimal, a finite
 * value is first reduced to a Digits record, a string of decimal digits with a scale and a sign,
 * and rounding works on those digits. A letter with at most two digits then goes to
 * AppendStandard, and other non-empty formats go to AppendCustom, which chooses a section, scans
 * its layout and walks it place by place. Non-finite reals must be written before that, because
 * the digit conversion expects a finite value.
 */
#include "engine/text/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

#include "engine/log/Debug.h"

namespace engine {

namespace {

// Significant digits a real is read with unless G asks for more. Reading a double at 15 hides
// binary noise: 0.1 + 0.2 gives the single digit 3.
constexpr int kFloatDigits = 7;
constexpr int kDoubleDigits = 15;

// A decimal number as 0.d1d2...dn x 10^scale, without trailing zeros; zero has no digits.
struct Digits {
    // Not null-terminated, so `len` is the only end. The room suffices for the 20 digits of the
    // largest 64-bit integer and the 41 that FromReal collects.
    char d[48];
    int len = 0;
    int scale = 0;
    bool negative = false;

    // Reads '0' on both sides of the stored digits, so writers can walk over trimmed zeros. 0.05
    // is the digit 5 with scale -1, and its first decimal is At(-1).
    char At(int i) const { return (i >= 0 && i < len) ? d[i] : '0'; }

    void TrimZeros() {
        while (len > 0 && d[len - 1] == '0') --len;
        // Zero drops its scale and sign, so -0.001 rounded to two decimals is written "0.00"
        // without a minus.
        if (len == 0) {
            scale = 0;
            negative = false;
        }
    }

    // Keeps the first `keep` digits, rounding half away from zero on the next one.
    void RoundAt(int keep) {
        if (keep >= len) return;
        // A negative count means the value is below a tenth of the last kept place, so it cannot
        // round up.
        if (keep < 0) {
            len = 0;
            TrimZeros();
            return;
        }
        // With `keep` at 0 the first digit still decides: 0.6 becomes 1, while 0.4 becomes zero.
        const bool up = d[keep] >= '5';
        len = keep;
        if (up) {
            // The carry runs left over nines. 9.96 is 996 with scale 1; keeping two digits runs
            // off the front, leaving the digit 1 with scale 2, which is 10.
            int i = keep - 1;
            while (i >= 0 && d[i] == '9') --i;
            if (i < 0) {
                d[0] = '1';
                len = 1;
                ++scale;
            } else {
                ++d[i];
                // The nines passed over have become zeros, so they are cut off rather than
                // rewritten.
                len = i + 1;
            }
        }
        TrimZeros();
    }
};

Digits FromUnsigned(std::uint64_t magnitude, bool negative) {
    Digits n;
    auto res = std::to_chars(n.d, n.d + sizeof(n.d), magnitude);
    n.len = static_cast<int>(res.ptr - n.d);
    // Taken before the zeros are trimmed: 1200 becomes the digits 12 with scale 4.
    n.scale = n.len;
    n.negative = negative;
    if (magnitude == 0) n.len = 0;
    n.TrimZeros();
    return n;
}

// `value` finite. Its significant digits, `precision` of them, rounded half away from zero.
Digits FromReal(double value, int precision) {
    Digits n;
    // Also catches negative zero, which therefore loses its sign.
    if (value == 0.0) return n;
    // 41 significant digits: enough to see an exact tie at any precision we round to.
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof(buf), std::fabs(value), std::chars_format::scientific, 40);
    const char* p = buf;
    const char* end = res.ptr;
    while (p < end && *p != 'e') {
        if (*p != '.') n.d[n.len++] = *p;
        ++p;
    }
    int exponent = 0;
    // std::from_chars does not accept a leading plus, so that is stepped over; a minus is left for
    // it to read.
    if (p < end) std::from_chars(p + (p[1] == '+' ? 2 : 1), end, exponent);
    // Scientific form has one digit before the point and Digits has none, hence the extra one:
    // 1.225e+01 has scale 2.
    n.scale = exponent + 1;
    n.negative = value < 0;
    n.RoundAt(precision);
    n.TrimZeros();
    return n;
}

int DefaultDigits(const Number& v) {
    return v.NumberKind() == Number::Kind::Float ? kFloatDigits : kDoubleDigits;
}

// `realPrecision` matters only for the real kinds; integers keep all their digits.
Digits ToDigits(const Number& v, int realPrecision) {
    switch (v.NumberKind()) {
        case Number::Kind::Int32:
        case Number::Kind::Int64: {
            const std::int64_t i = v.AsInt64();
            // Negating as unsigned also works for the smallest 64-bit integer, whose signed
            // negation would overflow.
            const std::uint64_t mag =
                i < 0 ? 0 - static_cast<std::uint64_t>(i) : static_cast<std::uint64_t>(i);
            return FromUnsigned(mag, i < 0);
        }
        case Number::Kind::UInt32:
        case Number::Kind::UInt64:
            return FromUnsigned(v.AsUInt64(), false);
        case Number::Kind::Float:
        case Number::Kind::Double:
            return FromReal(v.AsDouble(), realPrecision);
    }
    return Digits{};
}

// Writes the special texts of a non-finite real; false for a finite number.
bool AppendNonFinite(std::string& out, const Number& v) {
    if (v.IsInteger()) return false;
    const double d = v.AsDouble();
    if (std::isnan(d)) {
        out += "NaN";
    } else if (std::isinf(d)) {
        out += d < 0 ? "-Infinity" : "Infinity";
    } else {
        return false;
    }
    return true;
}

// Does not round: digits past `decimals` are simply not written, so the caller must call RoundAt
// first.
void AppendFixed(std::string& out, const Digits& n, int decimals, bool groups) {
    if (n.negative) out += '-';
    if (n.scale > 0) {
        for (int i = 0; i < n.scale; ++i) {
            out += n.At(i);
            // Integer digits still to come. 1234567 has scale 7, so commas follow the digits that
            // leave 6 and 3: "1,234,567".
            const int left = n.scale - 1 - i;
            if (groups && left > 0 && left % 3 == 0) out += ',';
        }
    } else {
        out += '0';
    }
    if (decimals > 0) {
        out += '.';
        for (int i = 0; i < decimals; ++i) out += n.At(n.scale + i);
    }
}

void AppendExponent(std::string& out, int exponent, char letter, int minDigits) {
    out += letter;
    out += exponent < 0 ? '-' : '+';
    const std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
    // Pads only up to `minDigits`: 5 gives "E+05", while 120 stays "E+120".
    for (int i = static_cast<int>(digits.size()); i < minDigits; ++i) out += '0';
    out += digits;
}

// The general format with `precision` significant digits (the value already rounded to them).
void AppendGeneral(std::string& out, const Digits& n, int precision, char expLetter) {
    if (n.len == 0) {
        out += '0';
        return;
    }
    // The scale is one more than the exponent. 0.0001 has scale -3 and stays fixed, while 0.00001
    // has scale -4 and becomes "1E-05".
    if (n.scale > precision || n.scale < -3) {
        if (n.negative) out += '-';
        out += n.d[0];
        if (n.len > 1) {
            out += '.';
            out.append(n.d + 1, n.len - 1);
        }
        AppendExponent(out, n.scale - 1, expLetter, 2);
        return;
    }
    // Just enough decimals for the stored digits: 12.25 has four digits and scale 2, so two. 1200
    // would give -2, which is raised to 0.
    AppendFixed(out, n, std::max(n.len - n.scale, 0), false);
}

void AppendHex(std::string& out, const Number& v, int minDigits, bool upper) {
    std::uint64_t bits =
        v.IsInteger() && (v.NumberKind() == Number::Kind::Int32 || v.NumberKind() == Number::Kind::Int64)
            ? static_cast<std::uint64_t>(v.AsInt64())
            : v.AsUInt64();
    // Signed values were widened to 64 bits, so the upper half is cut away: an Int32 of -1 gives
    // eight F, not sixteen.
    if (v.NumberKind() == Number::Kind::Int32 || v.NumberKind() == Number::Kind::UInt32)
        bits &= 0xFFFFFFFFull;
    char buf[20];
    auto res = std::to_chars(buf, buf + sizeof(buf), bits, 16);
    const int len = static_cast<int>(res.ptr - buf);
    for (int i = len; i < minDigits; ++i) out += '0';
    for (int i = 0; i < len; ++i)
        out += upper && buf[i] >= 'a' ? static_cast<char>(buf[i] - 'a' + 'A') : buf[i];
}

// `precision` is -1 when the format has no digits. False means that the letter is unknown or does
// not suit the kind of number.
bool AppendStandard(std::string& out, const Number& v, char letter, int precision) {
    const char upper = (letter >= 'a' && letter <= 'z') ? static_cast<char>(letter - 'a' + 'A') : letter;
    switch (upper) {
        case 'D': {
            if (!v.IsInteger()) return false;
            const Digits n = ToDigits(v, 0);
            if (n.negative) out += '-';
            // The scale is the count of integer digits, and zero counts as one: "d2" turns 5 into
            // "05" and 0 into "00".
            for (int i = std::max(n.scale, 1); i < precision; ++i) out += '0';
            if (n.len == 0) out += '0';
            for (int i = 0; i < n.scale; ++i) out += n.At(i);
            return true;
        }
        case 'X':
            if (!v.IsInteger()) return false;
            AppendHex(out, v, precision, letter == 'X');
            return true;
        case 'F':
        case 'N': {
            if (AppendNonFinite(out, v)) return true;
            const int decimals = precision < 0 ? 2 : precision;
            Digits n = ToDigits(v, DefaultDigits(v));
            // The argument is a count of kept digits, integer part included. 12.25 with "F1" has
            // scale 2 and keeps three, so 1225 becomes 123 and shows "12.3".
            n.RoundAt(n.scale + decimals);
            AppendFixed(out, n, decimals, upper == 'N');
            return true;
        }
        case 'G': {
            if (AppendNonFinite(out, v)) return true;
            int digits = precision;
            Digits n;
            if (v.IsInteger()) {
                n = ToDigits(v, 0);
                // At least as large as the scale, so an integer under a plain G never switches to
                // an exponent.
                if (digits <= 0) digits = std::max(n.len, n.scale);
            } else {
                const int def = DefaultDigits(v);
                if (digits <= 0) digits = def;
                // Asked for more than the type's digits: the runtime reads up to 9 (float) or 17.
                const int read = digits > def ? (v.NumberKind() == Number::Kind::Float ? 9 : 17) : def;
                n = ToDigits(v, read);
            }
            n.RoundAt(digits);
            AppendGeneral(out, n, digits, letter == 'g' ? 'e' : 'E');
            return true;
        }
        default:
            return false;
    }
}

// Where the digit places, the decimal point and the groups of one custom section are.
struct Layout {
    // Positions count digit places from the left. "#,##0.00" has six places, with decimalPos 4,
    // firstZero 3 and lastZero 6, one past the last '0'. INT_MAX means that there is no '0' at
    // all.
    int digitCount = 0, decimalPos = -1, firstZero = INT_MAX, lastZero = 0, scaleAdjust = 0;
    bool groups = false;
};

// Index just past a quoted or escaped run starting at `i`, or `i + 1` for any other character.
std::size_t SkipLiteral(std::string_view fmt, std::size_t i) {
    // Both scans step with this, so a ';' or '0' inside a literal is not taken for a format
    // character. A trailing backslash or an unclosed quote runs to the end of the text.
    if (fmt[i] == '\\') return std::min(i + 2, fmt.size());
    if (fmt[i] == '\'' || fmt[i] == '"') {
        const std::size_t close = fmt.find(fmt[i], i + 1);
        return close == std::string_view::npos ? fmt.size() : close + 1;
    }
    return i + 1;
}

// The sections of a custom format: positive (and all numbers when alone), negative, zero. A
// fourth section and beyond are never used.
struct Sections {
    std::string_view part[3];
    std::size_t count = 0;
};

// Gives one to three sections, any of which may be empty; AppendCustom replaces an empty one by
// the first.
Sections SplitSections(std::string_view fmt) {
    Sections sections;
    std::size_t start = 0, i = 0;
    // Stops at two finished sections, leaving the third slot of `part` for the remainder.
    while (i < fmt.size() && sections.count < 2) {
        if (fmt[i] == ';') {
            sections.part[sections.count++] = fmt.substr(start, i - start);
            start = ++i;
        } else {
            i = SkipLiteral(fmt, i);
        }
    }
    std::string_view last = fmt.substr(start);
    if (sections.count == 2) {  // the zero section ends at the next ";"
        for (std::size_t j = 0; j < last.size(); j = SkipLiteral(last, j))
            if (last[j] == ';') {
                last = last.substr(0, j);
                break;
            }
    }
    sections.part[sections.count++] = last;
    return sections;
}

Layout Scan(std::string_view fmt) {
    Layout l;
    int pendingCommas = 0;
    for (std::size_t i = 0; i < fmt.size(); i = SkipLiteral(fmt, i)) {
        const char c = fmt[i];
        if (c == '#' || c == '0') {
            // A comma between two integer places turns grouping on; where it stands there does not
            // matter.
            if (pendingCommas > 0 && l.decimalPos < 0) l.groups = true;
            pendingCommas = 0;
            if (c == '0') {
                if (l.firstZero == INT_MAX) l.firstZero = l.digitCount;
                l.lastZero = l.digitCount + 1;
            }
            ++l.digitCount;
        } else if (c == '.' && l.decimalPos < 0) {
            // Commas right before the point divide by 1000 each.
            l.decimalPos = l.digitCount;
            // 1234 with "0,.0" drops from scale 4 to 1 and shows "1.2".
            l.scaleAdjust -= 3 * pendingCommas;
            pendingCommas = 0;
        } else if (c == ',' && l.digitCount > 0 && l.decimalPos < 0) {
            ++pendingCommas;
        } else if (c == '%') {
            // Each percent sign multiplies by 100, besides being written.
            l.scaleAdjust += 2;
        }
    }
    // Without a point, trailing commas still divide: "0," shows 5000 as "5".
    if (l.decimalPos < 0) {
        l.decimalPos = l.digitCount;
        l.scaleAdjust -= 3 * pendingCommas;
    }
    return l;
}

void AppendCustom(std::string& out, const Number& v, std::string_view format) {
    if (AppendNonFinite(out, v)) return;
    const Sections sections = SplitSections(format);
    // A missing or empty section falls back to the first.
    const auto pick = [&](std::size_t which) {
        return which < sections.count && !sections.part[which].empty() ? which : std::size_t{0};
    };
    Digits n = ToDigits(v, DefaultDigits(v));
    std::size_t section = pick(n.len == 0 ? 2 : (n.negative ? 1 : 0));
    Layout layout = Scan(sections.part[section]);
    // Zero is left alone, because its scale must stay 0 for the walk below.
    if (n.len > 0) {
        n.scale += layout.scaleAdjust;
        // Keeps the integer digits and as many decimals as the section has places.
        n.RoundAt(n.scale + layout.digitCount - layout.decimalPos);
        // With "0;(0)", -0.3 starts in the second section, rounds to zero and moves to the first,
        // giving "0"; rounding has already removed the sign.
        if (n.len == 0 && pick(2) != section) {  // rounded to zero: the zero section shows it
            section = pick(2);
            layout = Scan(sections.part[section]);
        }
    }
    const std::string_view fmt = sections.part[section];
    const int digitCount = layout.digitCount, decimalPos = layout.decimalPos;
    const int firstZero = layout.firstZero, lastZero = layout.lastZero;
    const bool groups = layout.groups;

    // Integer places that must show a zero, counted left of the point; decimal places that must
    // show one, as a negative position right of it.
    const int mustInt = firstZero < decimalPos ? decimalPos - firstZero : 0;
    // For "#0.0#" firstZero is 1, decimalPos 2 and lastZero 3, so mustInt is 1 and mustDec is -1.
    const int mustDec = lastZero > decimalPos ? decimalPos - lastZero : 0;
    int digPos = std::max(n.scale, decimalPos);  // place of the next digit, 1 = units
    // Below zero, it counts the places to pass before the first stored digit: 5 under "000" gives
    // -2, and those two places are filled with zeros.
    int adjust = n.scale - decimalPos;           // > 0: more integer digits than places
    int next = 0;
    bool pointWritten = false;

    // Only the first section writes a sign; the negative one writes its own text instead.
    if (n.negative && section == 0) out += '-';
    // Returns '\0' once the digits are used up, so the caller decides between a zero and nothing.
    const auto digit = [&]() -> char { return next < n.len ? n.d[next++] : '\0'; };
    const auto group = [&] {
        // Must run after a digit is written and before digPos goes down: at digPos 4 the thousands
        // digit was just written, so a comma follows.
        if (groups && digPos > 1 && (digPos - 1) % 3 == 0) out += ',';
    };
    for (std::size_t i = 0; i < fmt.size(); ++i) {
        const char c = fmt[i];
        // The point counts too, for sections with no integer place: ".0" must write the 12 of 12.5
        // before its point.
        if (adjust > 0 && (c == '#' || c == '0' || c == '.')) {
            // The first place takes every extra integer digit.
            while (adjust > 0) {
                const char ch = digit();
                out += ch ? ch : '0';
                group();
                --digPos;
                --adjust;
            }
        }
        switch (c) {
            case '#':
            case '0': {
                char ch;
                if (adjust < 0) {
                    ++adjust;
                    // Also fills the zeros after the point: 0.05 under "0.00" starts with adjust
                    // at -2, so the units place and the first decimal write '0' and the last place
                    // takes the 5.
                    ch = digPos <= mustInt ? '0' : '\0';
                } else {
                    ch = digit();
                    // Past the last digit, zeros continue up to the last '0' place: 5 under "0.0#"
                    // gives "5.0", and the '#' writes nothing.
                    if (!ch) ch = digPos > mustDec ? '0' : '\0';
                }
                if (ch) {
                    out += ch;
                    group();
                }
                --digPos;
                break;
            }
            case '.':
                if (digPos != 0 || pointWritten) break;
                // The point needs a forced decimal or a digit left to show, so 5 under "0.##" is
                // "5".
                if (mustDec < 0 || (decimalPos < digitCount && next < n.len)) {
                    out += '.';
                    pointWritten = true;
                }
                break;
            case '%':
                out += '%';
                break;
            // Already counted by Scan as grouping or division.
            case ',':
                break;
            case '\'':
            case '"': {
                std::size_t close = fmt.find(c, i + 1);
                if (close == std::string_view::npos) close = fmt.size();
                out.append(fmt.substr(i + 1, close - i - 1));
                // The loop's own increment then steps past the closing quote.
                i = close;
                break;
            }
            case '\\':
                if (i + 1 < fmt.size()) out += fmt[++i];
                break;
            default:
                out += c;
                break;
        }
    }
}

}  // namespace

// Integers are written in full whatever their size; reals take the general form and may get an
// exponent.
void NumberFormat::Append(std::string& out, const Number& value) {
    if (AppendNonFinite(out, value)) return;
    if (value.IsInteger()) {
        const Digits n = ToDigits(value, 0);
        AppendFixed(out, n, 0, false);
        return;
    }
    const int digits = DefaultDigits(value);
    AppendGeneral(out, ToDigits(value, digits), digits, 'E');
}

bool NumberFormat::Append(std::string& out, const Number& value, std::string_view format) {
    if (format.empty()) {
        Append(out, value);
        return true;
    }
    const char letter = format[0];
    const bool isLetter = (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z');
    // At most two digits may follow the letter, which keeps the precision within 0..99.
    bool standard = isLetter && format.size() <= 3;
    int precision = -1;
    for (std::size_t i = 1; standard && i < format.size(); ++i) {
        if (format[i] < '0' || format[i] > '9') {
            standard = false;
        } else {
            // The first digit replaces the -1 marker, so "F0" asks for no decimals while "F"
            // leaves the choice to the letter.
            precision = (precision < 0 ? 0 : precision * 10) + (format[i] - '0');
        }
    }
    if (!standard) {
        AppendCustom(out, value, format);
        return true;
    }
    // On a refusal the output is cut back to this length, so the caller finds its text unchanged.
    const std::size_t mark = out.size();
    if (AppendStandard(out, value, letter, precision)) return true;
    out.resize(mark);
    return false;
}

std::string ToString(const Number& value, std::string_view format) {
    std::string out;
    if (!NumberFormat::Append(out, value, format)) {
        Debug::LogError("ToString: the format \"" + std::string(format) + "\" does not apply to this number");
        // The number still appears, in its plain form, when the format is refused.
        NumberFormat::Append(out, value);
    }
    return out;
}

}  // namespace engine
