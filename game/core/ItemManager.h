#pragma once
// The inventory service. It keeps no inventory of its own: the owned skins, the prop counts and the
// equipped ids are fields of GameData, and the item definitions are the rows of its `item` table.
// Every change is reported to analytics as a user property. A refused operation is a log line and a
// false result; the inventory stays as it was.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/WorldStatic.h"
#include "game/core/StoredState.h"
#include "game/core/tables/ItemTables.h"

namespace zandrove {

class GameData;

class ItemManager : public engine::Behaviour {
  public:
    // The first manager created stays the instance.
    static inline engine::WorldStatic<engine::Ref<ItemManager>> instance;

    // The fixed item ids of gold, diamonds and the two supply boxes.
    static constexpr int gold_id = 1000;
    static constexpr int diamond_id = 1001;
    static constexpr int normalBox_id = 1002;
    static constexpr int superBox_id = 1003;

    // Item-type text to the rows of that type, in table order; filled on first request and never
    // cleared, so it is asked only after the tables are loaded.
    std::map<std::string, std::vector<ItemEntity>, std::less<>> itemTypeList;

    void Awake() override;

    // ---------------------------------------------------------------- props
    // Adds `num` to the prop's count, creating the entry (0 unlocks the prop without holding one).
    void AddItem(int itemID, int num);
    // Takes `num` of the prop; true when they were there to take.
    bool UseItem(int itemID, int num);

    // ---------------------------------------------------------------- skins and equipment
    void addSkin(int skinID);
    // Owns the skin and equips it, even when it was owned already.
    void addSkinAndUse(int skinID, bool needWear);
    // Puts the item in its slot; with `needWear`, rebuilds the showroom and race rider models.
    void WearItem(int itemID, bool needWear);
    bool IsCurrentUse(const ItemEntity& item) const;

    // ---------------------------------------------------------------- questions
    // The first row of that id, with its `itemSort` as the last derivation left it.
    ItemEntity* GetItemById(int itemID) const;
    const std::vector<ItemEntity>& GetTypeList(std::string_view type);
    bool isActive(int itemID) const;
    bool isUnlock(int itemID) const;
    bool isUnlock_Box(int itemID) const;
    bool isHaveItem(int itemID) const;
    bool IsHaveSkin(int itemID) const;
    // One of the player's prop ids, each equally likely; none when the player holds no prop.
    std::optional<int> returnUnLockItem() const;

    const std::vector<int>* GetSkinList() const;
    const OrderedIntMap* GetItemList() const;
    const item* GetItemData() const;
    void showConversion() {}

  private:
    static GameData* Data();
};

}  // namespace zandrove
