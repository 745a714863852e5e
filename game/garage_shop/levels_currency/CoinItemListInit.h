#pragma once
// The shop's gold packs: fixed coin packs for diamonds, cheapest first. A pack's button takes input
// only while the diamonds suffice (it follows DiamondChanged). Buying credits the coins at once,
// inside the wallet's 0..1,000,000,000 and with GoldChanged, and opens the purchase result page,
// whose OK takes back exactly what was added and credits the pack again through the wallet's roll;
// leaving the page without OK keeps the first credit.

#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "game/core/tables/ShopTables.h"

namespace zandrove {

class CoinItemListInit : public engine::Behaviour {
  public:
    static constexpr float kRowHeight = 110.0f;

    std::vector<InAppPurchaseGoldEntity> list;

    // The table's rows ordered by price (equal prices keep their order).
    static std::vector<InAppPurchaseGoldEntity> Rows(const std::vector<InAppPurchaseGoldEntity>& table);
    // The rows of the packaged table under `root` at `path`, with the component.
    static void BuildRows(engine::GameObject* root, std::string_view path);
    // The coins a pack gives at the coin bonus in force.
    static int Coins(const InAppPurchaseGoldEntity& row);

    void Start() override;
    void OnDestroy() override;
    void RefreshBtnUI();
    void BuyGold(int index);
};

}  // namespace zandrove
