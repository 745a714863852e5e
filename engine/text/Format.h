#pragma once
// Composite formatting as the game's old runtime did it, in the invariant culture:
//   Format("{0} of {1}", 3, 10)                 "3 of 10"
//   Format("{0:d2}:{1:d2}:{2:d2}", 3, 5, 9)     "03:05:09"
//   Format("{0:F1}%", 12.25f)                   "12.3%"
//   Format("{0,5}|{1,-3}|", 42, "a")            "   42|a  |"
// An item is {index[,width][:format]}; "{{" and "}}" are literal braces. Numbers take the formats
// of NumberFormat, DateParts those of DateFormat; texts and booleans ("True"/"False") ignore the
// format. A broken format (unclosed brace, index past the arguments, a format the argument cannot
// take) logs an error and gives the format text unchanged, so a bad translation shows, not crashes.

#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/text/DateParts.h"
#include "engine/text/NumberFormat.h"

namespace engine {

// One argument of Format; it only borrows texts and dates for the duration of the call.
class FormatArg {
  public:
    template <PlainNumber T>
    FormatArg(T value) : kind_(Kind::Number), number_(value) {}
    FormatArg(bool value) : kind_(Kind::Text), text_(value ? "True" : "False") {}
    FormatArg(char value) : kind_(Kind::Char), char_(value) {}
    FormatArg(const char* value) : kind_(Kind::Text), text_(value ? value : "") {}
    FormatArg(std::string_view value) : kind_(Kind::Text), text_(value) {}
    FormatArg(const std::string& value) : kind_(Kind::Text), text_(value) {}
    FormatArg(const DateParts& value) : kind_(Kind::Date), date_(&value) {}

    // Appends the argument's text; false (nothing appended) when `format` does not apply.
    bool AppendTo(std::string& out, std::string_view format) const;

  private:
    enum class Kind { Number, Text, Char, Date };
    Kind kind_;
    Number number_ = 0;
    std::string_view text_;
    char char_ = 0;
    const DateParts* date_ = nullptr;
};

std::string FormatArgs(std::string_view format, std::span<const FormatArg> args);

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return FormatArgs(format, {});
    } else {
        const FormatArg list[] = {FormatArg(args)...};
        return FormatArgs(format, list);
    }
}

}  // namespace engine
