/*
 * Resolves one quest-box row into what is really paid, by looking up its item in GameData and
 * comparing it with the player's owned skins.
 */
#include "game/liveops/QuestBoxPrize.h"

#include <algorithm>

#include "game/core/GameData.h"

namespace zandrove {

QuestBoxPrize QuestBoxPrize::Of(const QuestRewardBoxEntity& row) {
    QuestBoxPrize prize;
    prize.itemID = row.itemID;
    prize.amount = row.value;
    GameData* data = GameData::Instance();
    prize.item = data ? data->GetItemById(row.itemID) : nullptr;
    if (!prize.item) return prize;
    prize.kind = prize.item->itemSort;
    const auto& owned = data->HaveSkinList;
    if (prize.kind == itemSort::skin && std::find(owned.begin(), owned.end(), row.itemID) != owned.end()) {
        // An owned skin with convertDiamond 30 gives 30 diamonds; with convertDiamond 0 and
        // convertGold 500, 500 gold.
        prize.kind = prize.item->convertDiamond > 0 ? itemSort::diamond : itemSort::gold;
        prize.amount = prize.item->convertDiamond > 0 ? prize.item->convertDiamond : prize.item->convertGold;
    }
    return prize;
}

}  // namespace zandrove
