/*
 * Converts between language values and their names through one table, in which a value's number is
 * the index of its name.
 */
#include "platform/device/SystemLanguage.h"

#include <array>

namespace platform {

namespace {
// The order must match the enum exactly: English is value 10 and so the entry at index 10. The
// size comes from Unknown, which therefore has to stay last.
constexpr std::array<std::string_view, static_cast<size_t>(SystemLanguage::Unknown) + 1> kNames = {
    "Afrikaans",
    "Arabic",
    "Basque",
    "Belarusian",
    "Bulgarian",
    "Catalan",
    "Chinese",
    "Czech",
    "Danish",
    "Dutch",
    "English",
    "Estonian",
    "Faroese",
    "Finnish",
    "French",
    "German",
    "Greek",
    "Hebrew",
    "Hungarian",
    "Icelandic",
    "Indonesian",
    "Italian",
    "Japanese",
    "Korean",
    "Latvian",
    "Lithuanian",
    "Norwegian",
    "Polish",
    "Portuguese",
    "Romanian",
    "Russian",
    "SerboCroatian",
    "Slovak",
    "Slovenian",
    "Spanish",
    "Swedish",
    "Thai",
    "Turkish",
    "Ukrainian",
    "Vietnamese",
    "ChineseSimplified",
    "ChineseTraditional",
    "Hindi",
    "Unknown",
};
}  // namespace

// An out-of-range value, even a negative one, becomes an index past the table and reads as
// "Unknown".
std::string_view SystemLanguageName(SystemLanguage language) {
    auto index = static_cast<size_t>(language);
    return index < kNames.size() ? kNames[index] : std::string_view("Unknown");
}

std::optional<SystemLanguage> ParseSystemLanguage(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<SystemLanguage>(i);
    // The text "Unknown" is itself in the table, so it parses to a value and does not end here.
    return std::nullopt;
}

}  // namespace platform
