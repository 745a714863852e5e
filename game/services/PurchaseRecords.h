#pragma once
// What the purchase service remembers of the store's purchases, in the preferences store:
//  - "IAPTransactionIds": every transaction id recorded or granted, as "a,b," text. A delivery whose
//    id is listed was paid for already and grants nothing.
//  - "NoGetDiamond": diamonds paid for and not yet credited; every pack adds to it, and whoever
//    credits them takes their amount back off (never below 0).
//  - "NoGetSuit": the suit pack paid for and not yet granted (0: none).
//  - the pack's bought mark: "SuitPackBought" + suitID = 1, beside the decimal suitID key = 1 that
//    older records carry (another feature may later write a text under that bare key).
//
// Paid purchases are written before the store hears Complete, and a credit and the clear of its
// record are saved together (GameData::SaveData), so a kill at any point neither loses nor repeats a
// grant.

#include <string>
#include <string_view>
#include <vector>

#include "game/core/tables/ShopTables.h"

namespace zandrove {

class PurchaseRecords {
  public:
    static constexpr std::string_view kTransactionsKey = "IAPTransactionIds";
    static constexpr std::string_view kPendingDiamondsKey = "NoGetDiamond";
    static constexpr std::string_view kPendingSuitKey = "NoGetSuit";
    static constexpr std::string_view kSuitBoughtPrefix = "SuitPackBought";
    // The recorded list stops growing here; older ids are dropped first.
    static constexpr size_t kMaxTransactions = 512;

    static bool IsRecorded(std::string_view transactionId);
    static void RecordTransaction(std::string_view transactionId);
    static std::vector<std::string> Transactions();

    static int PendingDiamonds();
    static void AddPendingDiamonds(int diamonds);
    // Takes up to `diamonds` off the pending record; what was there to take.
    static int TakePendingDiamonds(int diamonds);

    static int PendingSuit();
    static void SetPendingSuit(int suitId);

    static void MarkSuitPackBought(int suitId);
    // Either key marks it bought.
    static bool IsSuitPackBought(int suitId);

    // Writes the preferences to disk (the store answers Complete only after this).
    static void Flush();

    // ---------------------------------------------------------------- the grants
    // The Google Play rows of a pack (their goodsID holds "gp").
    static std::vector<InAppPurchaseSetEntity> PackRows(const std::vector<InAppPurchaseSetEntity>& table,
                                                        int suitId);
    // Credits diamonds through the hub's wallet (the player state when there is no hub).
    static void CreditDiamonds(int diamonds);
    // Every row of the pack: the currency rows' diamonds, the other rows' skins added and worn.
    static void GrantPack(const std::vector<InAppPurchaseSetEntity>& table, int suitId);
    // The player state and the preferences saved in one go, even during a race.
    static void SaveAll();
};

}  // namespace zandrove
