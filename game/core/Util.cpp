#include "game/core/Util.h"

#include <limits>

#include "engine/log/Debug.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/NumberParse.h"

namespace zandrove {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A negative start would read before the text; it starts at the beginning instead.
size_t StartOf(int searchIndex, const char* caller) {
    if (searchIndex < 0) {
        engine::Debug::LogWarning(std::string(caller) + ": negative search index " +
                                  std::to_string(searchIndex) + ", reading from 0");
        return 0;
    }
    return static_cast<size_t>(searchIndex);
}

}  // namespace

std::string Util::ConvertLongToShowString(int64_t number) {
    if (number < 1000) return std::to_string(number);
    if (number < 100000) {
        std::string digits = std::to_string(number);
        digits.insert(digits.size() - 3, ",");
        return digits;
    }
    // Integer division first, so 999999 shows 999.99K and never rounds up to 1000K.
    if (number < 1000000) return engine::ToString(static_cast<float>(number / 10) / 100.0f) + "K";
    if (number < 1000000000) return engine::ToString(static_cast<float>(number / 10000) / 100.0f) + "M";
    return engine::ToString(static_cast<float>(number / 10000000) / 100.0f) + "B";
}

int Util::transferString2IntFrom(std::string_view str, int& searchIndex) {
    size_t i = StartOf(searchIndex, "transferString2IntFrom");
    int64_t value = 0;
    bool found = false;
    for (; i < str.size(); ++i) {
        if (!IsDigit(str[i])) {
            if (found) break;
            continue;
        }
        found = true;
        // Saturate: a GPU name with a long serial must not wrap into a small or negative number.
        if (value <= std::numeric_limits<int>::max()) value = value * 10 + (str[i] - '0');
    }
    searchIndex = static_cast<int>(i);
    if (!found) return 0;
    return value > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                   : static_cast<int>(value);
}

double Util::transferString2DoubleFrom(std::string_view str, int searchIndex) {
    size_t i = StartOf(searchIndex, "transferString2DoubleFrom");
    while (i < str.size() && !IsDigit(str[i])) ++i;
    if (i >= str.size()) return 0.0;
    size_t start = i;
    bool point = false;
    for (; i < str.size(); ++i) {
        if (IsDigit(str[i])) continue;
        if (str[i] == '.' && !point) {
            point = true;
            continue;
        }
        break;
    }
    double value = 0.0;
    if (!engine::TryParseDouble(str.substr(start, i - start), value)) {
        // Only a run of digits beyond the double range gets here.
        return std::numeric_limits<double>::max();
    }
    return value;
}

std::string Util::AStringToCString(const platform::java::JavaValue& javaString) {
    const std::string* text = std::get_if<std::string>(&javaString);
    return text ? *text : std::string();
}

}  // namespace zandrove
