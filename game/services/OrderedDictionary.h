#pragma once
// The dictionaries analytics records are built in: text keys that enumerate in the order they
// were first written, so a recorded event lists its keys as the builder wrote them.

#include <string>
#include <string_view>

#include "game/types/OrderedMap.h"

namespace zandrove {

template <class V>
using OrderedDictionary = OrderedMap<std::string, V, std::string_view>;

}  // namespace zandrove
