#pragma once
// The remove-ads offer, popup kind noAD: its price, a buy button (the remove-ads purchase) and a
// close button (the click notice closeNoADPage).

#include "engine/assets/Template.h"
#include "engine/core/Object.h"
#include "game/screens/hub/UIPopBoxBase.h"

namespace engine {
class Text;
}

namespace zandrove {

class NoADUI : public UIPopBoxBase {
  public:
    static constexpr const char* kTemplateName = "NoADUI";

    engine::Ref<engine::Text> PriceText;

    // "Panel" with "Title", "Content", "BuyBtn" (with "PriceText") and "CloseBtn".
    static engine::Template Template();

    void SetSelfPopBoxType() override;
    void Start() override;

    void OnBuyBtn();
    void OnCloseBtn();
};

// The thanks after remove-ads was bought, popup kind purchasSuccess, closed by its button (the click
// notice closePurchasSuccessPage).
class PurchasSuccess : public UIPopBoxBase {
  public:
    static constexpr const char* kTemplateName = "PurchasSuccess";

    // "Panel" with "Title", "Content" and "CloseBtn".
    static engine::Template Template();

    void SetSelfPopBoxType() override;
    void OnCloseBtn();
};

}  // namespace zandrove
