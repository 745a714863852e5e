/*
 * Keeps the record of store purchases in PlayerPrefs and turns paid packs into wallet diamonds and
 * skins. The record methods read a key, change the value and write it back, holding no copy
 * between calls; Flush or SaveAll then has to run to put the changes on disk. GrantPack picks the
 * pack's rows and sends each one to CreditDiamonds or to the ItemManager. Granting does not touch
 * the pending records, so the caller clears them with TakePendingDiamonds and SetPendingSuit
 * before saving.
 */
#include "game/services/PurchaseRecords.h"

#include <algorithm>

#include "engine/log/Debug.h"
#include "game/core/GameData.h"
#include "game/core/ItemManager.h"
#include "game/screens/hub/UIManager.h"
#include "platform/prefs/PlayerPrefs.h"

namespace zandrove {

using platform::PlayerPrefs;

namespace {

constexpr std::string_view kCurrencyType = "currency";

// The list's separator cannot appear inside an id.
std::string Sanitized(std::string_view id) {
    // An id such as "a,b" is stored as "a;b". Lookups must pass through here too, or an id with a
    // comma would never match its stored form.
    std::string out(id);
    std::replace(out.begin(), out.end(), ',', ';');
    return out;
}

// Suit 12 gives the bare key "12" here and "SuitPackBought12" below.
std::string SuitKey(int suitId) { return std::to_string(suitId); }
std::string SuitBoughtKey(int suitId) {
    return std::string(PurchaseRecords::kSuitBoughtPrefix) + SuitKey(suitId);
}

}  // namespace

std::vector<std::string> PurchaseRecords::Transactions() {
    std::vector<std::string> ids;
    const std::string text = PlayerPrefs::GetString(kTransactionsKey);
    size_t start = 0;
    // Empty pieces are skipped, so "a,,b," yields a and b, and the trailing comma adds no third
    // entry. Text without a final comma still gives its last id, because the end of the text then
    // counts as the separator.
    while (start < text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string::npos) comma = text.size();
        if (comma > start) ids.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    return ids;
}

bool PurchaseRecords::IsRecorded(std::string_view transactionId) {
    if (transactionId.empty()) return false;
    const std::vector<std::string> ids = Transactions();
    return std::find(ids.begin(), ids.end(), Sanitized(transactionId)) != ids.end();
}

void PurchaseRecords::RecordTransaction(std::string_view transactionId) {
    if (transactionId.empty() || IsRecorded(transactionId)) return;
    std::vector<std::string> ids = Transactions();
    ids.push_back(Sanitized(transactionId));
    // The newest ids sit at the back, so the cut is made at the front: with 513 ids only the first
    // is erased.
    if (ids.size() > kMaxTransactions) ids.erase(ids.begin(), ids.end() - kMaxTransactions);
    std::string text;
    for (const std::string& id : ids) text += id + ",";
    PlayerPrefs::SetString(kTransactionsKey, text);
}

int PurchaseRecords::PendingDiamonds() { return std::max(0, PlayerPrefs::GetInt(kPendingDiamondsKey)); }

void PurchaseRecords::AddPendingDiamonds(int diamonds) {
    if (diamonds <= 0) return;
    // The sum is made in 64 bits and capped at INT32_MAX, since adding two large ints directly
    // could overflow.
    const int64_t total = static_cast<int64_t>(PendingDiamonds()) + diamonds;
    PlayerPrefs::SetInt(kPendingDiamondsKey, static_cast<int>(std::min<int64_t>(total, INT32_MAX)));
}

int PurchaseRecords::TakePendingDiamonds(int diamonds) {
    const int pending = PendingDiamonds();
    // PendingDiamonds is at least 0, which keeps the clamp bounds in order. Asking for 100 with 60
    // pending takes 60 and leaves 0; a negative request takes nothing.
    const int taken = std::clamp(diamonds, 0, pending);
    PlayerPrefs::SetInt(kPendingDiamondsKey, pending - taken);
    return taken;
}

int PurchaseRecords::PendingSuit() { return PlayerPrefs::GetInt(kPendingSuitKey); }
void PurchaseRecords::SetPendingSuit(int suitId) { PlayerPrefs::SetInt(kPendingSuitKey, suitId); }

void PurchaseRecords::MarkSuitPackBought(int suitId) {
    PlayerPrefs::SetInt(SuitKey(suitId), 1);
    PlayerPrefs::SetInt(SuitBoughtKey(suitId), 1);
}

bool PurchaseRecords::IsSuitPackBought(int suitId) {
    return PlayerPrefs::GetInt(SuitBoughtKey(suitId)) == 1 || PlayerPrefs::GetInt(SuitKey(suitId)) == 1;
}

void PurchaseRecords::Flush() {
    if (!PlayerPrefs::Save()) engine::Debug::LogError("IAPManager: the purchase records could not be saved");
}

std::vector<InAppPurchaseSetEntity> PurchaseRecords::PackRows(
    const std::vector<InAppPurchaseSetEntity>& table, int suitId) {
    std::vector<InAppPurchaseSetEntity> rows;
    for (const InAppPurchaseSetEntity& row : table)
        if (row.suitID == suitId && row.goodsID.find("gp") != std::string::npos) rows.push_back(row);
    return rows;
}

void PurchaseRecords::CreditDiamonds(int diamonds) {
    if (diamonds <= 0) return;
    // The hub takes the whole credit, so the method must leave here; going on would add the same
    // diamonds to GameData again.
    if (UIManager* hub = UIManager::Instance()) return hub->UpdateDiamondUI(diamonds);
    GameData* data = GameData::Instance();
    if (!data) {
        engine::Debug::LogError("IAPManager: no GameData; " + std::to_string(diamonds) +
                                " paid diamonds wait for the next start");
        return;
    }
    data->Diamond =
        static_cast<int>(std::min<int64_t>(static_cast<int64_t>(data->Diamond) + diamonds, INT32_MAX));
}

void PurchaseRecords::GrantPack(const std::vector<InAppPurchaseSetEntity>& table, int suitId) {
    GameData* data = GameData::Instance();
    ItemManager* items = ItemManager::instance.get().get();
    for (const InAppPurchaseSetEntity& row : PackRows(table, suitId)) {
        // Without GameData, or for an id it does not find, item is null and the row goes down the
        // skin branch.
        const ItemEntity* item = data ? data->GetItemById(row.itemID) : nullptr;
        if (item && item->itemType == kCurrencyType) {
            CreditDiamonds(row.count);
        } else if (items) {
            items->addSkinAndUse(row.itemID, true);
        } else {
            engine::Debug::LogError("IAPManager: no ItemManager; skin " + std::to_string(row.itemID) +
                                    " of pack " + std::to_string(suitId) + " is not added");
        }
    }
}

void PurchaseRecords::SaveAll() {
    if (GameData* data = GameData::Instance()) {
        // The flag is raised before SaveData is called. With no player state there is only the
        // preferences store to write, which Flush does.
        data->IsSaveData = true;
        data->SaveData();
    } else {
        Flush();
    }
}

}  // namespace zandrove
