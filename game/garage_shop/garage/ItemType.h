#pragma once
// The equipment kind of the garage and of a suit piece. Not the item table's `itemType` text, whose
// order differs: bike 1, rider 2, turbo 3, mark 4, action 5.

#include <string_view>

namespace zandrove {

enum class ItemType { none = 0, bike = 1, rider = 2, turbo = 3, mark = 4, action = 5 };

// The kind of an item row's `itemType` text; none for props, boxes and currencies.
inline ItemType ItemTypeOf(std::string_view itemType) {
    if (itemType == "bike") return ItemType::bike;
    if (itemType == "rider") return ItemType::rider;
    if (itemType == "turbo") return ItemType::turbo;
    if (itemType == "mark") return ItemType::mark;
    if (itemType == "action") return ItemType::action;
    return ItemType::none;
}

}  // namespace zandrove
