#pragma once
// Tables of items and what is built of them: the item table, suits, refits, VIP skins, the map
// chest's amounts, the key chest's pool and the level-progress reward pool.

#include <string>
#include <string_view>
#include <tuple>

#include "engine/json/JsonFields.h"
#include "game/core/tables/Table.h"
#include "game/core/tables/TableEnums.h"

namespace zandrove {

// Every reward, skin, prop and currency, keyed by `itemID`.
struct ItemEntity {
    int itemID = 0;        // 1000 is gold, 1001 diamond
    std::string itemName;  // the localisation key of the name ("Gold" and "Diamond" mark currency)
    std::string itemType;  // "bike", "rider", "mark", "turbo", "action", "inGame", "currency" or "box"
    zandrove::itemQuality itemQuality = zandrove::itemQuality::basic;
    bool block = false;  // a rider that never comes out of the random rider choice
    std::string itemModel;
    std::string itemModel1;
    std::string itemModel2;
    zandrove::itemRewardType itemRewardType = zandrove::itemRewardType::gold;
    float itemBuyPrice = 0;  // the price, or the number of ads of an ad skin
    int trial = 0;           // 1: may be offered as a trial before a race
    int order = 0;           // the item list is sorted by it at start-up
    std::string itemFX;
    int isActive = 0;  // 1: on sale; inactive items are refused by the inventory
    int limited = 0;
    int convertGold = 0;  // what a reward of an owned skin turns into
    int convertDiamond = 0;
    zandrove::itemSort itemSort = zandrove::itemSort::gold;  // derived on lookup

    static constexpr auto Fields() {
        using E = ItemEntity;
        return std::make_tuple(ZFIELD(E, itemID), ZFIELD(E, itemName), ZFIELD(E, itemType),
                               ZFIELD(E, itemQuality), ZFIELD(E, block), ZFIELD(E, itemModel),
                               ZFIELD(E, itemModel1), ZFIELD(E, itemModel2), ZFIELD(E, itemRewardType),
                               ZFIELD(E, itemBuyPrice), ZFIELD(E, trial), ZFIELD(E, order), ZFIELD(E, itemFX),
                               ZFIELD(E, isActive), ZFIELD(E, limited), ZFIELD(E, convertGold),
                               ZFIELD(E, convertDiamond), ZFIELD(E, itemSort));
    }
};

struct item : TableOf<ItemEntity> {
    static constexpr std::string_view AssetName = "item";
    static constexpr bool FromArchive = true;

    const ItemEntity* FindById(int itemID) const {
        return FindFirst([&](const ItemEntity& row) { return row.itemID == itemID; });
    }
    ItemEntity* FindById(int itemID) {
        return FindFirst([&](const ItemEntity& row) { return row.itemID == itemID; });
    }
    const ItemEntity* FindByType(std::string_view type) const {
        return FindFirst([&](const ItemEntity& row) { return row.itemType == type; });
    }
    // The start-up order of the item list: by `order`, ties by `itemID`, both ascending.
    void SortByOrder();
};

// A two-piece suit: a bike with a rider, or two of rider, turbo and mark; the unused ids are 0.
struct SuitDataEntity {
    int id = 0;
    std::string name;
    int bikeID = 0;
    int riderID = 0;
    int markID = 0;
    int turboID = 0;
    SuitAddType addTypeA = SuitAddType::none;
    int addTypeAValue = 0;  // percent
    SuitAddType addTypeB = SuitAddType::none;
    int addTypeBValue = 0;

    static constexpr auto Fields() {
        using E = SuitDataEntity;
        return std::make_tuple(ZFIELD(E, id), ZFIELD(E, name), ZFIELD(E, bikeID), ZFIELD(E, riderID),
                               ZFIELD(E, markID), ZFIELD(E, turboID), ZFIELD(E, addTypeA),
                               ZFIELD(E, addTypeAValue), ZFIELD(E, addTypeB), ZFIELD(E, addTypeBValue));
    }
};

struct Suit : TableOf<SuitDataEntity> {
    static constexpr std::string_view AssetName = "Suit";
    static constexpr bool FromArchive = true;
};

// One refit stage of a base bike.
struct RefitEntity {
    int BikeId = 0;
    std::string BikeName;
    int RefitStage = 0;
    int RefitBikeId = 0;  // the item id of the refitted bike
    std::string RefitBikeName;
    int UnlockPrice = 0;  // diamonds
    SuitAddType addTypeA = SuitAddType::none;
    int addTypeAValue = 0;
    SuitAddType addTypeB = SuitAddType::none;
    int addTypeBValue = 0;
    SuitAddType addTypeC = SuitAddType::none;
    int addTypeCValue = 0;

    static constexpr auto Fields() {
        using E = RefitEntity;
        return std::make_tuple(ZFIELD(E, BikeId), ZFIELD(E, BikeName), ZFIELD(E, RefitStage),
                               ZFIELD(E, RefitBikeId), ZFIELD(E, RefitBikeName), ZFIELD(E, UnlockPrice),
                               ZFIELD(E, addTypeA), ZFIELD(E, addTypeAValue), ZFIELD(E, addTypeB),
                               ZFIELD(E, addTypeBValue), ZFIELD(E, addTypeC), ZFIELD(E, addTypeCValue));
    }
};

struct Refit : TableOf<RefitEntity> {
    static constexpr std::string_view AssetName = "Refit";
    static constexpr bool FromArchive = true;

    const RefitEntity* FindByBikeAndStage(int bikeId, int refitStage) const {
        return FindFirst(
            [&](const RefitEntity& row) { return row.BikeId == bikeId && row.RefitStage == refitStage; });
    }
    const RefitEntity* FindByRefitBikeId(int refitBikeId) const {
        return FindFirst([&](const RefitEntity& row) { return row.RefitBikeId == refitBikeId; });
    }
};

// The skins a VIP subscriber is given.
struct VipSkinEntity {
    int itemID = 0;
    std::string itemName;

    static constexpr auto Fields() {
        return std::make_tuple(ZFIELD(VipSkinEntity, itemID), ZFIELD(VipSkinEntity, itemName));
    }
};

struct VipSkin : TableOf<VipSkinEntity> {
    static constexpr std::string_view AssetName = "VipSkin";
    static constexpr bool FromArchive = false;

    const VipSkinEntity* FindByItemID(int itemID) const {
        return FindFirst([&](const VipSkinEntity& row) { return row.itemID == itemID; });
    }
};

// The map chest's random amounts: the first row lists diamond amounts, the second gold amounts,
// each as integers separated by ",".
struct LuckyboxRewardEntity {
    std::string rewards;

    static constexpr auto Fields() { return std::make_tuple(ZFIELD(LuckyboxRewardEntity, rewards)); }
};

struct LuckyboxReward : TableOf<LuckyboxRewardEntity> {
    static constexpr std::string_view AssetName = "LuckyboxReward";
    static constexpr bool FromArchive = true;
};

// The key chest's draw pool; the key chest draws from the rows of pool 9.
struct KeysRewardEntity {
    int id = 0;  // the pool
    int itemID = 0;
    int value = 0;  // the amount
    int weight = 0;

    static constexpr auto Fields() {
        return std::make_tuple(ZFIELD(KeysRewardEntity, id), ZFIELD(KeysRewardEntity, itemID),
                               ZFIELD(KeysRewardEntity, value), ZFIELD(KeysRewardEntity, weight));
    }
};

struct KeysReward : TableOf<KeysRewardEntity> {
    static constexpr std::string_view AssetName = "KeysReward";
    static constexpr bool FromArchive = true;
    static constexpr int KeyChestPool = 9;
};

// The pool of random level-progress rewards, in table order.
struct LevelProgressRewardRandomDataEntity {
    int id = 0;
    int itemID = 0;

    static constexpr auto Fields() {
        return std::make_tuple(ZFIELD(LevelProgressRewardRandomDataEntity, id),
                               ZFIELD(LevelProgressRewardRandomDataEntity, itemID));
    }
};

struct LevelProgressRewardRandomData : TableOf<LevelProgressRewardRandomDataEntity> {
    static constexpr std::string_view AssetName = "levelProgressRewardRandomData";
    static constexpr bool FromArchive = true;
};

// A level's place in its level-progress run (built at load, not read from a table).
struct LevelProgressReward {
    int index = 0;      // the level's position in its run, from 1
    int lastIndex = 0;  // the run's length
    int itemID = 0;     // the run's reward, -1 for a random one
};

}  // namespace zandrove
