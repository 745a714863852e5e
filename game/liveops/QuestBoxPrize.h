#pragma once
// What a drawn quest-box row gives: a skin the player already owns turns into its diamonds (or,
// without any, its gold); any other item gives its own kind with the row's amount.

#include "game/core/tables/TableEnums.h"

namespace zandrove {

struct ItemEntity;
struct QuestRewardBoxEntity;

struct QuestBoxPrize {
    itemSort kind = itemSort::gold;
    int amount = 0;
    int itemID = 0;
    // Nothing when the row names no item of the table.
    const ItemEntity* item = nullptr;

    static QuestBoxPrize Of(const QuestRewardBoxEntity& row);
};

}  // namespace zandrove
