#pragma once
// Small string helpers with the meaning the game's code gives them: ordinal comparisons, ASCII-only
// case changes (invariant, so no locale ever changes a key), and Split that keeps empty entries,
// which the stored lists rely on ("1,2,3," splits into "1", "2", "3", "").

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Strings {
  public:
    static std::string ToUpper(std::string_view text);                     // ASCII letters only
    static std::string ToLower(std::string_view text);                     // ASCII letters only
    static bool EqualsIgnoreCase(std::string_view a, std::string_view b);  // ASCII letters only

    // White space as the runtime trims it: ASCII controls 9..13, space, and the Unicode spaces
    // (no-break space, ideographic space, the U+2000 range, line and paragraph separators, ...).
    static bool IsWhiteSpace(char32_t c);
    static std::string_view Trim(std::string_view text);
    static std::string_view TrimStart(std::string_view text);
    static std::string_view TrimEnd(std::string_view text);

    // Every part between separators, empty parts included; an empty text gives one empty part.
    static std::vector<std::string> Split(std::string_view text, char separator);
    static std::vector<std::string> Split(std::string_view text, std::string_view separator);
    static std::string Join(const std::vector<std::string>& parts, std::string_view separator);

    // Replaces every occurrence, left to right. An empty `from` logs an error and changes nothing.
    static std::string Replace(std::string_view text, std::string_view from, std::string_view to);

    static bool StartsWith(std::string_view text, std::string_view prefix) {
        return text.starts_with(prefix);
    }
    static bool EndsWith(std::string_view text, std::string_view suffix) { return text.ends_with(suffix); }
    static bool Contains(std::string_view text, std::string_view part) {
        return text.find(part) != std::string_view::npos;
    }
};

}  // namespace engine
