#pragma once
// Tables of the reward features: supply boxes, the spin wheel, the limited-time reward, the
// trial and discount skins, and the unused item master.

#include <string>
#include <string_view>
#include <tuple>

#include "engine/json/JsonFields.h"
#include "game/core/tables/ItemTables.h"
#include "game/core/tables/Table.h"
#include "game/core/tables/TableEnums.h"

namespace zandrove {

// The supply-box draw pool.
struct GachaponEntity {
    int id = 0;
    int itemID = 0;
    int itemCount = 0;
    int weight = 0;   // 0 or less never comes out
    int boxType = 0;  // 1 normal, 2 luxury, 3 points box
    int isGuaranteed = 0;

    static constexpr auto Fields() {
        using E = GachaponEntity;
        return std::make_tuple(ZFIELD(E, id), ZFIELD(E, itemID), ZFIELD(E, itemCount), ZFIELD(E, weight),
                               ZFIELD(E, boxType), ZFIELD(E, isGuaranteed));
    }
};

struct Gachapon : TableOf<GachaponEntity> {
    static constexpr std::string_view AssetName = "Gachapon";
    static constexpr bool FromArchive = true;

    const GachaponEntity* FindByItemID(int itemID) const {
        return FindFirst([&](const GachaponEntity& row) { return row.itemID == itemID; });
    }
};

// One spin wheel offer, per level.
struct SpinEntity {
    int id = 0;
    EnumSpinType type = EnumSpinType::none;
    int skinID = 0;
    int watchCount = 0;  // at this many watched ads the next draw gives the skin
    int levelID = 0;

    static constexpr auto Fields() {
        using E = SpinEntity;
        return std::make_tuple(ZFIELD(E, id), ZFIELD(E, type), ZFIELD(E, skinID), ZFIELD(E, watchCount),
                               ZFIELD(E, levelID));
    }
};

struct Spin : TableOf<SpinEntity> {
    static constexpr std::string_view AssetName = "Spin";
    static constexpr bool FromArchive = true;
};

// One prize slot of a wheel kind.
struct SpinConfigEntity {
    int id = 0;
    EnumSpinType type = EnumSpinType::none;
    int itemID = 0;
    std::string itemName;
    int itemCount = 0;
    int itemWeight = 0;
    EnumSpinItemColor itemColor = EnumSpinItemColor::none;

    static constexpr auto Fields() {
        using E = SpinConfigEntity;
        return std::make_tuple(ZFIELD(E, id), ZFIELD(E, type), ZFIELD(E, itemID), ZFIELD(E, itemName),
                               ZFIELD(E, itemCount), ZFIELD(E, itemWeight), ZFIELD(E, itemColor));
    }
};

struct SpinConfig : TableOf<SpinConfigEntity> {
    static constexpr std::string_view AssetName = "SpinConfig";
    static constexpr bool FromArchive = true;
};

// One prize slot of the wheel being shown (built by the spin wheel, not read from a table).
struct LotteryReward {
    ItemEntity item;
    SpinConfigEntity config;
    bool hasConfig = false;  // an item arc; a skin arc has no pool row
    bool isDrawed = false;
};

// The limited-time reward pool, with amounts and weights per player value class.
struct LimitEntity {
    int itemId = 0;
    std::string itemName;
    int itemCount_low = 0;
    int itemWeight_low = 0;
    int itemCount_high = 0;
    int itemWeight_high = 0;

    static constexpr auto Fields() {
        using E = LimitEntity;
        return std::make_tuple(ZFIELD(E, itemId), ZFIELD(E, itemName), ZFIELD(E, itemCount_low),
                               ZFIELD(E, itemWeight_low), ZFIELD(E, itemCount_high),
                               ZFIELD(E, itemWeight_high));
    }
};

struct LimitedReward : TableOf<LimitEntity> {
    static constexpr std::string_view AssetName = "LimitedReward";
    static constexpr bool FromArchive = true;
};

// The trial and discount skin pool.
struct TrySkinEntity {
    int itemID = 0;
    std::string itemName;
    zandrove::itemType itemType = zandrove::itemType::rider;
    zandrove::itemRewardType itemRewardType = zandrove::itemRewardType::gold;
    int itemBuyPrice = 0;
    int weight = 0;  // the draw weight of trial offers

    static constexpr auto Fields() {
        using E = TrySkinEntity;
        return std::make_tuple(ZFIELD(E, itemID), ZFIELD(E, itemName), ZFIELD(E, itemType),
                               ZFIELD(E, itemRewardType), ZFIELD(E, itemBuyPrice), ZFIELD(E, weight));
    }
};

struct TrySkin : TableOf<TrySkinEntity> {
    static constexpr std::string_view AssetName = "TrySkin";
    static constexpr bool FromArchive = true;

    const TrySkinEntity* FindByItemID(int itemID) const {
        return FindFirst([&](const TrySkinEntity& row) { return row.itemID == itemID; });
    }
};

// An item master that no part of the game reads; the data carries it unchanged.
struct MstItemEntity {
    int id = 0;
    std::string name;
    int price = 0;
    bool isNotForSale = false;
    float rate = 0;
    MstItemCategory category = MstItemCategory::Red;

    static constexpr auto Fields() {
        using E = MstItemEntity;
        return std::make_tuple(ZFIELD(E, id), ZFIELD(E, name), ZFIELD(E, price), ZFIELD(E, isNotForSale),
                               ZFIELD(E, rate), ZFIELD(E, category));
    }
};

struct MstItems : TableOf<MstItemEntity> {
    static constexpr std::string_view AssetName = "MstItems";
    static constexpr bool FromArchive = false;
};

}  // namespace zandrove
