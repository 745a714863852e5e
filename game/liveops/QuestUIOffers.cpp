// The quest tab's three skin offers: saved ad offers first, then random candidates; an ad offer
// advances by one ad at a time and unlocks (owned and worn) once its ads reach the price, a priced
// offer leads to the garage.

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Random.h"
#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "game/core/EventManager.h"
#include "game/core/GameData.h"
#include "game/core/ItemManager.h"
#include "game/garage_shop/shop/UIItemLabel.h"
#include "game/liveops/QuestManager.h"
#include "game/liveops/QuestUI.h"
#include "game/services/FEventSDK.h"
#include "game/services/MorvaneSDK.h"
#include "game/services/SDKTool.h"

namespace zandrove {

namespace {

bool Owns(const GameData& data, int id) {
    return std::find(data.HaveSkinList.begin(), data.HaveSkinList.end(), id) != data.HaveSkinList.end();
}

// Counts distinct ids, so a skin listed twice does not make the collection look complete: 3, 7, 3
// counts as 2. The sort is needed because std::unique drops only neighbouring duplicates, and it
// works on a copy to leave the player's list in its order.
size_t OwnedSkinCount(const GameData& data) {
    std::vector<int> owned = data.HaveSkinList;
    std::sort(owned.begin(), owned.end());
    return static_cast<size_t>(std::unique(owned.begin(), owned.end()) - owned.begin());
}

}  // namespace

void QuestUI::RefreshShowItem() {
    GameData* data = GameData::Instance();
    QuestManager* manager = QuestManager::Instance.get().get();
    if (!data || !manager) return;
    const bool allOwned = OwnedSkinCount(*data) == data->ItemDataBase.Entities.size();
    std::vector<const ItemEntity*> candidates;
    for (const ItemEntity& item : data->ItemDataBase.Entities) {
        const bool priced = item.itemRewardType == itemRewardType::gold ||
                            item.itemRewardType == itemRewardType::diamond || item.itemRewardType == itemRewardType::ad;
        // Tested against the saved list before it is pruned below, so an id dropped in this pass
        // cannot come back as a random candidate in the same pass.
        const bool saved = std::find(manager->SavedLookIDList.begin(), manager->SavedLookIDList.end(), item.itemID) !=
                           manager->SavedLookIDList.end();
        // Owned skins are normally left out. Once everything is owned that test is lifted, so the
        // labels still have skins to show, and the buttons are hidden at the end instead.
        if (priced && item.isActive == 1 && item.itemType != "bike" && !saved && (allOwned || !Owns(*data, item.itemID)))
            candidates.push_back(&item);
    }
    std::vector<int>& savedIds = manager->SavedLookIDList;
    // Prunes the manager's own list through the reference: unknown ids, owned skins and those
    // whose ads have already reached the price.
    savedIds.erase(std::remove_if(savedIds.begin(), savedIds.end(),
                                  [data](int id) {
                                      const ItemEntity* item = data->GetItemById(id);
                                      return !item || Owns(*data, id) ||
                                             data->GetSkinProgress(id) >= static_cast<int>(item->itemBuyPrice);
                                  }),
                   savedIds.end());
    ShowItemList.clear();
    // Saved offers come first and in their saved order, so an offer the player has begun keeps its
    // place. More than three may enter the list, but FillOffers shows only the first three.
    for (int id : savedIds)
        if (const ItemEntity* item = data->GetItemById(id)) ShowItemList.push_back(item);
    // Each pick is removed from the candidates, so no skin is offered twice. If they run out, the
    // list stays shorter than three.
    while (ShowItemList.size() < 3 && !candidates.empty()) {
        const int pick = engine::Random::Range(0, static_cast<int>(candidates.size()));
        ShowItemList.push_back(candidates[pick]);
        candidates.erase(candidates.begin() + pick);
    }
    FillOffers();
    if (allOwned)
        for (engine::Button* button : {showButton1.get(), showButton2.get(), showButton3.get()})
            if (button) button->gameObject()->SetActive(false);
}

void QuestUI::FillOffers() {
    UIItemLabel* labels[] = {showItem1.get(), showItem2.get(), showItem3.get()};
    for (size_t i = 0; i < 3; ++i) {
        if (!labels[i]) continue;
        // Fewer offers than labels: the spare row stays hidden.
        engine::Transform* row = labels[i]->transform()->parent();
        if (row) row->gameObject()->SetActive(i < ShowItemList.size());
        if (i < ShowItemList.size()) labels[i]->Init(*ShowItemList[i], true);
    }
}

void QuestUI::OnGotoShop(int index) {
    if (index < 1 || index > static_cast<int>(ShowItemList.size())) return;
    idx = index;
    const ItemEntity& item = *ShowItemList[index - 1];
    const int itemID = item.itemID;
    if (item.itemRewardType != itemRewardType::ad) {
        // Set before the close event, because OnDisable reads it to open the shop on this skin.
        lockID = itemID;
        if (EventManager* events = EventManager::Instance.get().get()) events->UIClicked.Invoke(UIClickType::closeQuest);
        return;
    }
    if (QuestManager* manager = QuestManager::Instance.get().get()) manager->AddIDToList(itemID);
    const GameData* data = GameData::Instance();
    const int progress = data ? data->GetSkinProgress(itemID) : 0;
    // The last argument is "1" when this ad would complete the price: with a price of 3 and
    // progress 2, 3 == 2 + 1 holds.
    if (MorvaneSDK* sdk = MorvaneSDK::Instance.get().get())
        sdk->AdButtonClick("任务弹窗", "观看视频领取", "皮肤", item.itemName,
                           static_cast<int>(item.itemBuyPrice) == progress + 1 ? "1" : "0");
    FEventSDK::LogADEvent("questBuySkin", std::to_string(itemID));
    engine::Ref<QuestUI> self(this);
    // The tab may close while the ad plays, so the progress is counted by a static method from the
    // copied id, and the Ref is checked only for redrawing. An unlock picks the offers again;
    // otherwise the same offers are just redrawn.
    SDKTool::rewardVideo("questShopSkin", [self, itemID](bool earned) {
        if (!earned) return;
        const bool unlocked = OnOfferAdEarned(itemID);
        if (QuestUI* tab = self.get())
            unlocked ? tab->RefreshShowItem() : tab->FillOffers();
        else
            engine::Debug::Log("QuestUI: the quest tab closed during the offer ad; its progress is kept");
    });
}

bool QuestUI::OnOfferAdEarned(int itemID) {
    FEventSDK::LogADCompletedEvent("questBuySkin", std::to_string(itemID));
    GameData* data = GameData::Instance();
    const ItemEntity* item = data ? data->GetItemById(itemID) : nullptr;
    if (!item) return false;
    // A skin without an entry starts at 0, so its ads count from the first.
    int& progress = data->SkinProgressDictionary[itemID];
    ++progress;
    // With a price of 3 the third ad gives 3 >= 3 and unlocks. Ownership has to be checked before
    // addSkinAndUse below adds the skin, or the result would turn false.
    const bool unlocked = progress >= static_cast<int>(item->itemBuyPrice) && !Owns(*data, itemID);
    if (unlocked) {
        if (ItemManager* items = ItemManager::instance.get().get()) items->addSkinAndUse(itemID, true);
        if (QuestManager* manager = QuestManager::Instance.get().get()) manager->RemoveIdFromList(itemID);
    }
    QuestManager::SaveNow();
    return unlocked;
}

}  // namespace zandrove
