/*
 * Checks and carries out inventory changes directly on the fields of GameData, then reports the
 * new value to analytics. Props are counted in HaveCarports, where the presence of an id means
 * unlocked and its number means how many are held; skins are a plain list of owned ids. Equipment
 * goes through the slot table below, which ties an item's type text to the GameData fields it
 * occupies. Questions look GameData up on each call and answer with null, false or nothing while
 * there is none.
 */
#include "game/core/ItemManager.h"

#include <algorithm>
#include <array>

#include "engine/core/Random.h"
#include "engine/core/Singleton.h"
#include "engine/log/Debug.h"
#include "game/core/EventManager.h"
#include "game/core/GameData.h"
#include "game/race/GameManager.h"
#include "game/race/PlayerAvatar.h"
#include "game/race/PlayerController.h"
#include "game/services/FEventSDK.h"

namespace zandrove {

namespace {

// One equipment slot: the item-type text, the equipped id, the id kept aside while a trial skin is
// worn in it, and the user property that reports a new piece.
struct Slot {
    std::string_view type;
    // Pointers to members rather than values: they are applied to the current GameData as
    // data->*slot->current, so one constant table serves all five slots.
    int GameData::*current;
    int GameData::*tryBefore;
    std::string_view equipProperty;
};

constexpr std::array<Slot, 5> kSlots = {{
    {"bike", &GameData::CurrentUseBikeId, &GameData::TryBeforeBikeSkinId, "equipBike"},
    {"rider", &GameData::CurrentUseRiderId, &GameData::TryBeforeRiderSkinId, "equipRider"},
    {"mark", &GameData::CurrentUseMarkId, &GameData::TryBeforeMarkSkinId, "equipMark"},
    {"turbo", &GameData::CurrentUseTurboId, &GameData::TryBeforeTurboSkinId, "equipTurbo"},
    {"action", &GameData::CurrentUseActionId, &GameData::TryBeforeActionSkinId, "equipAction"},
}};

// Null means the type is not worn at all, as with props; callers must test for it. The pointer
// refers to the constant table and stays valid.
const Slot* SlotOf(std::string_view itemType) {
    for (const Slot& slot : kSlots)
        if (slot.type == itemType) return &slot;
    return nullptr;
}

}  // namespace

void ItemManager::Awake() { engine::KeepFirstInstanceQuietly(instance, this); }

GameData* ItemManager::Data() {
    GameData* data = GameData::Instance();
    if (!data) engine::Debug::LogError("ItemManager: no GameData; the inventory cannot be reached");
    return data;
}

// ---------------------------------------------------------------- props

void ItemManager::AddItem(int itemID, int num) {
    // This also proves that the item row exists, which is why the row is used further down without
    // a null check.
    if (!isActive(itemID)) {
        engine::Debug::LogError("添加的物品没有上架");
        return;
    }
    // Zero passes on purpose: it creates the entry with a count of 0, which unlocks the prop.
    if (num < 0) {
        engine::Debug::Log("添加失败, 参数不合法");
        return;
    }
    GameData* data = Data();
    if (!data) return;
    // A reference into GameData, so the sum lands in the inventory itself: 3 held plus 2 added
    // stores and reports 5.
    int& count = data->HaveCarports[itemID];
    count += num;
    const ItemEntity* row = GetItemById(itemID);
    FEventSDK::LogUserInfo(row->itemName + "_" + std::to_string(itemID), count);
}

bool ItemManager::UseItem(int itemID, int num) {
    GameData* data = Data();
    // The entry must be known to exist before it is indexed below, because indexing would create
    // it and so unlock the prop.
    if (!isActive(itemID) || !data || !data->HaveCarports.ContainsKey(itemID)) {
        engine::Debug::LogError("使用物品失败");
        return false;
    }
    // Taking a negative amount would hand props out.
    if (num < 0) {
        engine::Debug::Log("使用失败, 参数不合法");
        return false;
    }
    int& count = data->HaveCarports[itemID];
    // Using 5 of 5 is allowed and leaves an entry of 0, so isHaveItem still answers true
    // afterwards.
    if (count < num) {
        engine::Debug::Log("玩家物品不足");
        return false;
    }
    count -= num;
    // Raised after the subtraction, so listeners already see the lowered count.
    if (EventManager* events = EventManager::Instance.get().get()) events->UseTools.Invoke();
    FEventSDK::LogUserInfo(std::to_string(itemID), count);
    return true;
}

// ---------------------------------------------------------------- skins and equipment

void ItemManager::addSkin(int skinID) {
    GameData* data = Data();
    // An id already in the list is neither added nor reported again, which keeps repeated grants
    // from producing duplicates.
    if (!data || IsHaveSkin(skinID)) return;
    data->HaveSkinList.push_back(skinID);
    FEventSDK::LogUserInfo(data->HaveSkinList);
}

void ItemManager::addSkinAndUse(int skinID, bool needWear) {
    addSkin(skinID);
    WearItem(skinID, needWear);
}

// Ownership is not checked here, which is what lets a trial skin be worn. Callers that grant a
// skin add it first, as addSkinAndUse does.
void ItemManager::WearItem(int itemID, bool needWear) {
    GameData* data = Data();
    const ItemEntity* row = GetItemById(itemID);
    if (!data || !row) return;

    if (const Slot* slot = SlotOf(row->itemType)) {
        // A trial piece is not reported as equipped. Example: with owned bike 12 worn and 30 on
        // trial, 12 goes to the kept field and 30 becomes current. If the worn piece is itself not
        // owned, the kept id is left as it was.
        if (itemID != data->CurrentTrySkinId) {
            FEventSDK::LogUserInfo(slot->equipProperty, itemID);
        } else if (IsHaveSkin(data->*slot->current)) {
            // A trial piece goes on: keep the owned piece it replaces, to put back after the trial.
            data->*slot->tryBefore = data->*slot->current;
        }
        // Must follow the branch above, which still reads the old id from this field.
        data->*slot->current = itemID;
        // The bonuses follow whatever is worn now: a bike brings its refit stage, the other pieces
        // may complete or break a suit.
        data->SetRefitAddAttribute();
    }

    // The equipped id is already stored by now; what follows only refreshes visible models.
    if (!needWear) return;
    PlayerAvatar* avatar = PlayerAvatar::instance.get().get();
    if (!avatar || !avatar->target) return;
    avatar->ChangeAvatar();
    if (GameManager* session = GameManager::instance.get().get(); session && session->player) {
        if (auto* controller = session->player->GetComponent<PlayerController>()) controller->ResetAvatar();
    }
}

bool ItemManager::IsCurrentUse(const ItemEntity& item) const {
    const GameData* data = GameData::Instance();
    const Slot* slot = SlotOf(item.itemType);
    return data && slot && data->*slot->current == item.itemID;
}

// ---------------------------------------------------------------- questions

ItemEntity* ItemManager::GetItemById(int itemID) const {
    // The row belongs to the item table, which binding the tables replaces, so look it up again
    // rather than holding the pointer.
    GameData* data = GameData::Instance();
    return data ? data->ItemDataBase.FindById(itemID) : nullptr;
}

// The lists are copies of the rows, so a later change to a table row does not show in a list
// already built. Adding another type leaves returned references valid, as std::map does not move
// its elements.
const std::vector<ItemEntity>& ItemManager::GetTypeList(std::string_view type) {
    auto it = itemTypeList.find(type);
    if (it != itemTypeList.end()) return it->second;
    std::vector<ItemEntity> rows;
    if (const GameData* data = GameData::Instance()) {
        for (const ItemEntity& row : data->ItemDataBase.Entities)
            if (row.itemType == type) rows.push_back(row);
    }
    // An empty result is stored too, so a type asked for before its rows exist stays empty.
    return itemTypeList.emplace(std::string(type), std::move(rows)).first->second;
}

bool ItemManager::isActive(int itemID) const {
    const ItemEntity* row = GetItemById(itemID);
    if (!row) {
        engine::Debug::LogError("itemID 在物品表查询失败");
        return false;
    }
    // Only the value 1 counts as on offer; any other number means inactive.
    return row->isActive == 1;
}

bool ItemManager::isUnlock(int itemID) const { return isActive(itemID) && isHaveItem(itemID); }

// Boxes need no inventory entry, so being active is enough, unlike in isUnlock.
bool ItemManager::isUnlock_Box(int itemID) const { return isActive(itemID); }

bool ItemManager::isHaveItem(int itemID) const {
    const GameData* data = GameData::Instance();
    return data && data->HaveCarports.ContainsKey(itemID);
}

bool ItemManager::IsHaveSkin(int itemID) const {
    const GameData* data = GameData::Instance();
    return data && std::find(data->HaveSkinList.begin(), data->HaveSkinList.end(), itemID) !=
                       data->HaveSkinList.end();
}

std::optional<int> ItemManager::returnUnLockItem() const {
    const GameData* data = GameData::Instance();
    // Random choice needs at least one entry to point at.
    if (!data || data->HaveCarports.empty()) return std::nullopt;
    // Picks among entries, not amounts: a prop held ten times is as likely as one held once, and
    // an entry with count 0 takes part too.
    const int index = engine::Random::Range(0, static_cast<int>(data->HaveCarports.size()));
    return (data->HaveCarports.begin() + index)->first;
}

// Lends the live list, so later additions show through it.
const std::vector<int>* ItemManager::GetSkinList() const {
    const GameData* data = GameData::Instance();
    return data ? &data->HaveSkinList : nullptr;
}

const OrderedIntMap* ItemManager::GetItemList() const {
    const GameData* data = GameData::Instance();
    return data ? &data->HaveCarports : nullptr;
}

const item* ItemManager::GetItemData() const {
    const GameData* data = GameData::Instance();
    return data ? &data->ItemDataBase : nullptr;
}

}  // namespace zandrove
