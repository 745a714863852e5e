/*
 * Picks a variant column from the stored A/B value, checks that it holds data, then copies it over
 * each row's `value`.
 */
#include "game/core/tables/BasicsOverride.h"

#include "engine/log/Debug.h"
#include "engine/text/Strings.h"

namespace zandrove {

namespace {

// Only the first rows decide whether a variant exists; later rows may carry stray values.
constexpr int kDecidingRowsBelow = 50;

}  // namespace

std::string BasicsOverride::ColumnFor(std::string_view abTest) {
    if (abTest.find('-') == std::string_view::npos) return "en_a";
    // Parts after the second are ignored: "ru-b-2" also gives "ru_b".
    auto parts = engine::Strings::Split(abTest, '-');
    return parts[0] + "_" + parts[1];
}

bool BasicsOverride::Apply(basics& table, const std::optional<std::string>& abTest) {
    if (!abTest) return false;
    engine::Debug::Log("setBasicValue " + *abTest);
    const std::string column = ColumnFor(*abTest);

    float sum = 0;
    for (const BasicsEntity& row : table.Entities) {
        if (row.id >= kDecidingRowsBelow) continue;
        if (const float* value = row.Column(column)) sum += *value;
    }
    // Written as a negation so that a NaN sum is refused too.
    if (!(sum > 0)) return false;

    // The unchecked dereference needs Column to find the name on every row.
    for (BasicsEntity& row : table.Entities) row.value = *row.Column(column);
    return true;
}

}  // namespace zandrove
