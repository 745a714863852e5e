#pragma once
// The diamond shop popup (kind diamondShop): the store's diamond packs (DiamondItemListInit) with
// their prices. The Back key closes it once per showing. When it goes, a hidden coin top-up page
// comes back.
//
// DiamondItemListInit lists the Android store's packs (goodsID holding "gp"), fewest diamonds first,
// one child "DiamondItem<i>" per pack: "TopUI/Line2" the diamonds, "BuyGoogleBtn" (its "Text" the
// store's price; empty while the product is not in the catalogue, refreshed when the store answers),
// "BuyAppleBtn" hidden. A tap on "BuyGoogleBtn" buys the pack (IAPManager.BuyProductID).

#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/core/tables/ShopTables.h"
#include "game/screens/hub/UIPopBoxBase.h"

namespace zandrove {

class DiamondItemListInit : public engine::Behaviour {
  public:
    std::vector<InAppPurchaseDiamondEntity> list;

    // The packs of the table in list order.
    static std::vector<InAppPurchaseDiamondEntity> Rows(const std::vector<InAppPurchaseDiamondEntity>& table);
    // The rows under `root` at `path`, one per pack of the purchase service's table.
    static void BuildRows(engine::GameObject* root, std::string_view path);

    void Start() override;
    void OnDestroy() override;
    // Shows the counts and the prices.
    void Refresh();
    void BuyPack(size_t index);
};

class DiamondShopUI : public UIPopBoxBase {
  public:
    static constexpr const char* kTemplateName = "DiamondShopUI";

    bool isKeyEscapeClicked = false;

    // "Panel" with "Title", "CloseBtn" and the pack list "List".
    static engine::Template Template();

    void SetSelfPopBoxType() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnClose();

  private:
    void OnKeyEscapeClicked();
};

}  // namespace zandrove
