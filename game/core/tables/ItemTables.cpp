/*
 * Sorts the item rows in place, so pointers to rows taken earlier may then show other items.
 */
#include "game/core/tables/ItemTables.h"

#include <algorithm>

namespace zandrove {

void item::SortByOrder() {
    std::stable_sort(Entities.begin(), Entities.end(), [](const ItemEntity& a, const ItemEntity& b) {
        if (a.order != b.order) return a.order < b.order;
        return a.itemID < b.itemID;
    });
}

}  // namespace zandrove
