/*
 * Names a value's type by its variant index, so kNames must follow the variant's order of
 * alternatives.
 */
#include "game/services/AnalyticsValue.h"

namespace zandrove {

std::string_view AnalyticsValueTypeName(const AnalyticsValue& value) {
    static constexpr std::string_view kNames[] = {"int", "float", "bool", "string", "datetime", "int_list"};
    static_assert(std::size(kNames) == std::variant_size_v<AnalyticsValue>);
    return kNames[value.index()];
}

}  // namespace zandrove
