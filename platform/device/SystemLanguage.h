#pragma once
// The phone's system language as the engine reports it to the game: one of a fixed list of
// language names ("English", "ChineseSimplified" ...). The game maps it to its own language codes
// and logs its name.

#include <optional>
#include <string_view>

namespace platform {

enum class SystemLanguage {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    ChineseSimplified,
    ChineseTraditional,
    Hindi,
    Unknown,
};

// "English", "ChineseSimplified" ...
std::string_view SystemLanguageName(SystemLanguage language);
// The language of that exact name, or nothing.
std::optional<SystemLanguage> ParseSystemLanguage(std::string_view name);

}  // namespace platform
