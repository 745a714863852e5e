#pragma once
// Tables of the shop's currency and pack offers.

#include <string>
#include <string_view>
#include <tuple>

#include "engine/json/JsonFields.h"
#include "game/core/tables/Table.h"

namespace zandrove {

// Gold exchanged for diamonds.
struct InAppPurchaseGoldEntity {
    int Price = 0;  // diamonds paid
    int GoldCount = 0;

    static constexpr auto Fields() {
        return std::make_tuple(ZFIELD(InAppPurchaseGoldEntity, Price),
                               ZFIELD(InAppPurchaseGoldEntity, GoldCount));
    }
};

struct InAppPurchaseGold : TableOf<InAppPurchaseGoldEntity> {
    static constexpr std::string_view AssetName = "InAppPurchaseGold";
    static constexpr bool FromArchive = true;
};

// One line of a suit pack: all rows of one `suitID` form one pack; a "currency" row carries the
// pack's diamonds in `count`, the other rows its skins.
struct InAppPurchaseSetEntity {
    int itemID = 0;
    int count = 0;
    int suitID = 0;
    std::string goodsID;  // the store product id
    float price = 0;

    static constexpr auto Fields() {
        using E = InAppPurchaseSetEntity;
        return std::make_tuple(ZFIELD(E, itemID), ZFIELD(E, count), ZFIELD(E, suitID), ZFIELD(E, goodsID),
                               ZFIELD(E, price));
    }
};

struct InAppPurchaseSet : TableOf<InAppPurchaseSetEntity> {
    static constexpr std::string_view AssetName = "InAppPurchaseSet";
    static constexpr bool FromArchive = false;
};

// One diamond pack.
struct InAppPurchaseDiamondEntity {
    int itemID = 0;
    int count = 0;        // diamonds
    std::string goodsID;  // the store product id
    float price = 0;

    static constexpr auto Fields() {
        using E = InAppPurchaseDiamondEntity;
        return std::make_tuple(ZFIELD(E, itemID), ZFIELD(E, count), ZFIELD(E, goodsID), ZFIELD(E, price));
    }
};

struct InAppPurchaseDiamond : TableOf<InAppPurchaseDiamondEntity> {
    static constexpr std::string_view AssetName = "InAppPurchaseDiamond";
    static constexpr bool FromArchive = false;
};

}  // namespace zandrove
