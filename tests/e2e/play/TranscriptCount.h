#pragma once
// How often a pattern (a regular expression) stands in a play session's transcript.

#include <iterator>
#include <regex>
#include <string>

namespace zandrove::testing {

inline int Count(const std::string& text, const std::string& pattern) {
    const std::regex re(pattern);
    return static_cast<int>(std::distance(std::sregex_iterator(text.begin(), text.end(), re), std::sregex_iterator()));
}

}  // namespace zandrove::testing
