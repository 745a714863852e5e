/*
 * Converts single JSON values to C++ scalars and parses text into a JSON tree for the record
 * templates in the header. Each ReadScalar overload returns false on a wrong type or a value out
 * of range and leaves out untouched, which is how a field keeps its default. Nothing here throws
 * for malformed text: ParseJson logs it and returns an empty optional.
 */
#include "engine/json/JsonRecord.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/log/Debug.h"
#include "engine/text/NumberParse.h"
#include "engine/text/Strings.h"

namespace engine::json {

namespace {

// Table exports write numbers as text too; they parse as the game's own number parse does
// (invariant, surrounding white space allowed), and only finite values count.
bool ParseIntegerText(std::string_view s, int& out) {
    // Parsing into a local keeps out unchanged when the text is rejected.
    int v = 0;
    if (!TryParseInt(s, v)) return false;
    out = v;
    return true;
}
bool ParseIntegerText(std::string_view s, int64_t& out) {
    long long v = 0;
    if (!TryParseLong(s, v)) return false;
    out = static_cast<int64_t>(v);
    return true;
}

bool ParseDoubleText(std::string_view s, double& out) {
    double v = 0;
    if (!TryParseDouble(s, v) || !std::isfinite(v)) return false;
    out = v;
    return true;
}

template <class I>
bool ReadInteger(const Json& j, I& out) {
    if (j.is_number_integer()) {
        // The library also counts unsigned values as integers. They are checked first as uint64_t,
        // because a value above the int64_t maximum would turn negative if read as signed.
        if (j.is_number_unsigned()) {
            auto u = j.get<uint64_t>();
            if (u > static_cast<uint64_t>(std::numeric_limits<I>::max())) return false;
            out = static_cast<I>(u);
            return true;
        }
        auto v = j.get<int64_t>();
        if (v < std::numeric_limits<I>::min() || v > std::numeric_limits<I>::max()) return false;
        out = static_cast<I>(v);
        return true;
    }
    if (j.is_number_float()) {
        double d = j.get<double>();
        // The top of the range as a double rounds up to 2^63 for int64, which is already out of
        // range; the bound is the exact power of two above the largest value.
        const double above = -static_cast<double>(std::numeric_limits<I>::min());
        // Whole floats are accepted: 3.0 gives 3, while 1.5 fails the floor test. NaN fails it
        // too, as it never equals itself, and infinities fail the range checks. For int the upper
        // bound is 2147483648, exclusive. The cast below is undefined outside this range.
        if (d != std::floor(d) || d < static_cast<double>(std::numeric_limits<I>::min()) || d >= above)
            return false;
        out = static_cast<I>(d);
        return true;
    }
    if (j.is_string()) return ParseIntegerText(j.get_ref<const std::string&>(), out);
    return false;
}

}  // namespace

// With context "items" and field "price" expected as int, the line reads: items: field 'price' is
// not a valid int; keeping its default.
void LogWrongType(std::string_view context, std::string_view field, std::string_view expected) {
    std::string line;
    if (!context.empty()) {
        line += context;
        line += ": ";
    }
    line += "field '";
    line += field;
    line += "' is not a valid ";
    line += expected;
    line += "; keeping its default";
    Debug::LogError(line);
}

bool ReadScalar(const Json& j, int& out) { return ReadInteger(j, out); }
bool ReadScalar(const Json& j, int64_t& out) { return ReadInteger(j, out); }

bool ReadScalar(const Json& j, double& out) {
    if (j.is_number()) {
        out = j.get<double>();
        return true;
    }
    if (j.is_string()) return ParseDoubleText(j.get_ref<const std::string&>(), out);
    return false;
}

bool ReadScalar(const Json& j, float& out) {
    double d = 0;
    if (!ReadScalar(j, d)) return false;
    // Narrowing a double beyond the float range is undefined, so 1e39 is refused instead of
    // converted.
    if (std::fabs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
}

bool ReadScalar(const Json& j, bool& out) {
    if (j.is_boolean()) {
        out = j.get<bool>();
        return true;
    }
    if (j.is_number_integer()) {
        auto v = j.get<int64_t>();
        // Only 0 and 1 count as booleans; 2 is a wrong type, and so is 1.0, which is a float to
        // the library.
        if (v != 0 && v != 1) return false;
        out = v == 1;
        return true;
    }
    if (j.is_string()) {
        // Surrounding white space is dropped, but only the listed spellings match: "tRUE" fails.
        std::string_view s = Strings::Trim(j.get_ref<const std::string&>());
        if (s == "True" || s == "true" || s == "TRUE" || s == "1") {
            out = true;
            return true;
        }
        if (s == "False" || s == "false" || s == "FALSE" || s == "0") {
            out = false;
            return true;
        }
    }
    return false;
}

bool ReadScalar(const Json& j, std::string& out) {
    if (j.is_string()) {
        out = j.get<std::string>();
        return true;
    }
    // Table exports sometimes write a text column that holds only digits as a number.
    if (j.is_number_integer()) {
        // Writes the number back as JSON text, so 12 becomes "12".
        out = j.dump();
        return true;
    }
    if (j.is_number_float()) {
        // The text comes from the parsed value, not the source spelling: 1.50 becomes "1.5".
        out = j.dump();
        return true;
    }
    return false;
}

// The argument only selects the overload. These plain functions win over the header's template,
// which names lists and records.
const char* TypeName(const int&) { return "int"; }
const char* TypeName(const int64_t&) { return "long"; }
const char* TypeName(const float&) { return "float"; }
const char* TypeName(const double&) { return "double"; }
const char* TypeName(const bool&) { return "bool"; }
const char* TypeName(const std::string&) { return "text"; }

std::optional<Json> ParseJson(std::string_view text, std::string_view context) {
    // A byte-order mark at the start is common in files written on phones.
    if (text.size() >= 3 && static_cast<unsigned char>(text[0]) == 0xEF &&
        static_cast<unsigned char>(text[1]) == 0xBB && static_cast<unsigned char>(text[2]) == 0xBF)
        text.remove_prefix(3);
    // With exceptions off, a syntax error yields a discarded value, tested next. Any valid JSON
    // value passes; Read checks that it is an object.
    Json j = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded()) {
        std::string line(context.empty() ? "JSON" : context);
        line += ": the text is not valid JSON";
        Debug::LogError(line);
        return std::nullopt;
    }
    return j;
}

}  // namespace engine::json
