/*
 * The number parsers hand their text to one of two private routines. ParseInteger reads the digits
 * itself in unsigned arithmetic, while ParseReal first walks the text to check its grammar and
 * only then lets from_chars compute the value. TryParseFloat narrows what ParseReal gives. Both
 * routines write 0 to out before they look at the text, so a refused text leaves no partial value
 * behind.
 */
#include "engine/text/NumberParse.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/text/Strings.h"

namespace engine {

namespace {

// The runtime's number white space: ASCII controls 9..13 and the space, nothing wider.
std::string_view TrimNumberSpace(std::string_view s) {
    const auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }

template <class T>
bool ParseInteger(std::string_view text, T& out) {
    out = 0;
    std::string_view s = TrimNumberSpace(text);
    bool negative = false;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return false;
    // Accumulate the magnitude as unsigned, then check it against the signed range.
    using U = std::make_unsigned_t<T>;
    U magnitude = 0;
    // The negative side holds one value more: for a 32-bit int the limit is 2147483647, or
    // 2147483648 after a minus sign.
    const U limit =
        negative ? static_cast<U>(std::numeric_limits<T>::max()) + 1 : std::numeric_limits<T>::max();
    for (char c : s) {
        if (!IsDecimalDigit(c)) return false;
        const U digit = static_cast<U>(c - '0');
        // Tests magnitude * 10 + digit > limit without computing it, since that could wrap. For
        // "2147483648" the last digit gives (2147483647 - 8) / 10 = 214748363, below 214748364, so
        // it is refused; after a minus sign the quotient is 214748364 and it passes.
        if (magnitude > (limit - digit) / 10) return false;
        magnitude = magnitude * 10 + digit;
    }
    // Negating while still unsigned lets the lowest value through, whose magnitude has no positive
    // signed counterpart.
    out = negative ? static_cast<T>(0 - magnitude) : static_cast<T>(magnitude);
    return true;
}

// Checks the runtime's real-number grammar, then converts with from_chars (which is locale-free).
bool ParseReal(std::string_view text, double& out) {
    out = 0;
    const std::string_view s = TrimNumberSpace(text);
    if (s == "NaN") {
        out = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    if (s == "Infinity" || s == "-Infinity") {
        out =
            s[0] == '-' ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        return true;
    }
    std::string_view body = s;
    bool negative = false;
    // from_chars takes no leading "+", so the sign is cut off here and put back at the end; "-0"
    // thus gives negative zero.
    if (!body.empty() && (body[0] == '+' || body[0] == '-')) {
        negative = body[0] == '-';
        body.remove_prefix(1);
    }
    // Mantissa, remembering where its first significant digit stands against the point, so that an
    // out-of-range result can be told apart: too large fails, too small is zero.
    std::size_t i = 0;
    int digits = 0, integerDigits = 0, leadingZeros = 0;
    bool significant = false;
    while (i < body.size() && IsDecimalDigit(body[i])) {
        if (body[i] != '0') significant = true;
        if (significant) ++integerDigits;
        ++i, ++digits;
    }
    if (i < body.size() && body[i] == '.') {
        ++i;
        while (i < body.size() && IsDecimalDigit(body[i])) {
            if (body[i] != '0') significant = true;
            if (!significant) ++leadingZeros;
            ++i, ++digits;
        }
    }
    // Refuses "", "." and "e5", and also the "inf" and "nan" spellings that from_chars would
    // accept by itself.
    if (digits == 0) return false;
    long long exponent = 0;
    if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
        ++i;
        bool expNegative = false;
        if (i < body.size() && (body[i] == '+' || body[i] == '-')) expNegative = body[i++] == '-';
        const std::size_t start = i;
        while (i < body.size() && IsDecimalDigit(body[i])) {
            // Once the exponent reaches a million, further digits are read but not added, so a
            // long run of them cannot overflow it.
            if (exponent < 1'000'000) exponent = exponent * 10 + (body[i] - '0');
            ++i;
        }
        if (i == start) return false;
        if (expNegative) exponent = -exponent;
    }
    if (i != body.size()) return false;
    double value = 0;
    const auto res =
        std::from_chars(body.data(), body.data() + body.size(), value, std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range) {
        // The power of ten of the mantissa written as 0.d..., plus the exponent: "1e400" gives 1 +
        // 400 = 401 and fails, "0.05e-400" gives -1 - 400 = -401 and becomes 0.
        const long long magnitude = (integerDigits > 0 ? integerDigits : -leadingZeros) + exponent;
        if (magnitude > 0) return false;  // beyond the range: the runtime refused it
        value = 0;
    } else if (res.ec != std::errc() || res.ptr != body.data() + body.size()) {
        return false;
    }
    out = negative ? -value : value;
    return true;
}

}  // namespace

bool TryParseInt(std::string_view text, int& out) { return ParseInteger(text, out); }
bool TryParseLong(std::string_view text, long& out) { return ParseInteger(text, out); }
bool TryParseLong(std::string_view text, long long& out) { return ParseInteger(text, out); }

bool TryParseDouble(std::string_view text, double& out) { return ParseReal(text, out); }

bool TryParseFloat(std::string_view text, float& out) {
    out = 0;
    double value = 0;
    if (!ParseReal(text, value)) return false;
    const float narrowed = static_cast<float>(value);
    // A finite text beyond the float range narrows to infinity: refused, like the runtime did.
    if (std::isinf(narrowed) && !std::isinf(value)) return false;
    out = narrowed;
    return true;
}

// Strings::Trim also drops Unicode spaces, so a no-break space around "true" is accepted, though
// the number parsers refuse one around digits.
bool TryParseBool(std::string_view text, bool& out) {
    out = false;
    const std::string_view s = Strings::Trim(text);
    if (Strings::EqualsIgnoreCase(s, "True")) {
        out = true;
        return true;
    }
    return Strings::EqualsIgnoreCase(s, "False");
}

// The success flag decides, not the value, so "0" gives 0 and not the fallback.
int ParseIntOr(std::string_view text, int fallback) {
    int value = 0;
    return TryParseInt(text, value) ? value : fallback;
}

float ParseFloatOr(std::string_view text, float fallback) {
    float value = 0;
    return TryParseFloat(text, value) ? value : fallback;
}

}  // namespace engine
