#pragma once
// The enumerations the configuration tables store as their int values. A value outside the
// members is kept as it is: the tables are the designers' data, and a reader compares values.

#include <string_view>
#include <type_traits>

#include "engine/json/JsonFields.h"

namespace zandrove {

enum class EnumLevelType : int { none, normal, reward, stuckPoint };
enum class EnumUnlockItemType : int { none, magent, doubleGold, fuel, rainbow, shield, n2o, oil };

// The grant class of an item; derived on lookup, never read from the table data.
enum class itemSort : int { gold, diamond, prop, skin, box };
// The display quality; the member's name is the localisation term of its label.
enum class itemQuality : int { basic, rare, epic, item };
// How a skin is obtained.
enum class itemRewardType : int { gold, diamond, ad, d_activity, fa_activity, signup, stage, subscribe };
// The slot of a trial skin (a different order from the garage's slots).
enum class itemType : int { rider, mark, turbo, bike, action };
// Where a festival activity's button leads.
enum class redirect : int { ad, star, shop, quest, achievement };

// The kind of percentage bonus a worn suit or a refit stage grants.
enum class SuitAddType : int {
    none,
    N2OTime,
    chargeSpeed,
    N2OSpeed,
    normalSpeed,
    rotGold,
    landAngel,
    perfactLandAngel
};

enum class EnumRewardType : int { gold, diamond, item };
enum class EnumSpinType : int { none, normal, super };
enum class EnumSpinItemColor : int { none, yellow, orange, red };
enum class MstItemCategory : int { Red, Green, Blue };

// The tables store enumerations as ints; these let the JSON records read and name them.
template <class E>
requires std::is_enum_v<E>
bool ReadScalar(const engine::json::Json& j, E& out) {
    int value = 0;
    if (!engine::json::ReadScalar(j, value)) return false;
    out = static_cast<E>(value);
    return true;
}

template <class E>
requires std::is_enum_v<E>
const char* TypeName(const E&) { return "int"; }

// The int value of an enumeration member, for comparisons with stored ints.
template <class E>
requires std::is_enum_v<E>
constexpr int ToInt(E value) { return static_cast<int>(value); }

}  // namespace zandrove
