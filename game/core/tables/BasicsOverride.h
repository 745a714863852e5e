#pragma once
// The A/B override of `basics`: the stored A/B value (language code, "-", group letter, e.g.
// "ru-b") picks one variant column, and when that column holds anything over the rows with an id
// below 50, every row takes its value from that column, zeros included. It runs once at load,
// before anything reads `basics`, and changes the table for this run only.

#include <optional>
#include <string>
#include <string_view>

#include "game/core/tables/TuningTables.h"

namespace zandrove {

class BasicsOverride {
  public:
    // The column name an A/B value picks: "ru-b" gives "ru_b"; a value without "-" is "en_a".
    static std::string ColumnFor(std::string_view abTest);

    // Applies the stored A/B value (nothing when none is stored). True when the table changed.
    static bool Apply(basics& table, const std::optional<std::string>& abTest);
};

}  // namespace zandrove
