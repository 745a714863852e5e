#pragma once
// The values analytics records carry.
//
//   DcData           an operations-data record: text keys to text values ("before_num": "170")
//   AnalyticsValue   one property of a named event or one user property: an int, a float, a bool,
//                    a text, a date-time, or a list of ints (the owned-skin list)
//   EventProperties  the property dictionary of a named event

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/time/DateTime.h"
#include "game/services/OrderedDictionary.h"

namespace zandrove {

using DcData = OrderedDictionary<std::string>;

using AnalyticsValue = std::variant<int, float, bool, std::string, engine::DateTime, std::vector<int>>;
using EventProperties = OrderedDictionary<AnalyticsValue>;

// "int", "float", "bool", "string", "datetime", "int_list": the value's type as the trace writes it.
std::string_view AnalyticsValueTypeName(const AnalyticsValue& value);

}  // namespace zandrove
