#include "engine/json/JsonRecord.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "engine/log/Debug.h"

namespace engine::json {

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r' || s.front() == '\n'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

template <class I>
bool ParseIntegerText(std::string_view s, I& out) {
    s = Trim(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    I v{};
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return false;
    out = v;
    return true;
}

bool ParseDoubleText(std::string_view s, double& out) {
    s = Trim(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    double v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

template <class I>
bool ReadInteger(const Json& j, I& out) {
    if (j.is_number_integer()) {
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
        if (d != std::floor(d) || d < static_cast<double>(std::numeric_limits<I>::min()) ||
            d > static_cast<double>(std::numeric_limits<I>::max()))
            return false;
        out = static_cast<I>(d);
        return true;
    }
    if (j.is_string()) return ParseIntegerText(j.get_ref<const std::string&>(), out);
    return false;
}

}  // namespace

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
        if (v != 0 && v != 1) return false;
        out = v == 1;
        return true;
    }
    if (j.is_string()) {
        std::string_view s = Trim(j.get_ref<const std::string&>());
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
        out = j.dump();
        return true;
    }
    if (j.is_number_float()) {
        out = j.dump();
        return true;
    }
    return false;
}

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
