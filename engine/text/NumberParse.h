#pragma once
// Text to numbers the way the game's old runtime parsed them, in the invariant culture and never
// through the process locale. Each TryParse leaves `out` at 0 (false for TryParseBool) on failure.
//   integers: white space around, one leading "+" or "-", decimal digits only; no group marks, no
//     point; a value out of the type's range fails.
//   reals: white space around, a leading sign, digits with one "." (".5" and "5." are fine), an
//     exponent ("1e3", "2.5E-4"), or "NaN", "Infinity", "-Infinity"; "," is refused ("1,5" fails)
//     so a comma-decimal text is never read as another number. A value beyond the type's range
//     fails, as the runtime refused it; a value too small for it becomes 0. A float is read as a
//     double first and then narrowed, as the runtime did.
//   booleans: "True" or "False" in any letter case, white space around.

#include <string_view>

namespace engine {

bool TryParseInt(std::string_view text, int& out);
bool TryParseLong(std::string_view text, long& out);
bool TryParseLong(std::string_view text, long long& out);
bool TryParseFloat(std::string_view text, float& out);
bool TryParseDouble(std::string_view text, double& out);
bool TryParseBool(std::string_view text, bool& out);

// The parsed value, or `fallback` when the text does not parse.
int ParseIntOr(std::string_view text, int fallback);
float ParseFloatOr(std::string_view text, float fallback);

}  // namespace engine
