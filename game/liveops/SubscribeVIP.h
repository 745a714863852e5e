#pragma once
// The VIP subscription popup (kind vip). So far what the shop needs of it: a subscribe button (the
// store's subscription purchase) and its return, which shows the hidden shop again with its VIP
// section refreshed (or opens the shop from the menu), and shows a hidden coin top-up page again for
// a player who is no VIP. The offer's own content lands with the live operations.

#include "engine/assets/Template.h"
#include "game/screens/hub/UIPopBoxBase.h"

namespace zandrove {

class SubscribeVIP : public UIPopBoxBase {
  public:
    static constexpr const char* kTemplateName = "SubscribeVIP";

    // "Panel" with "Title", "BuyBtn", "ReturnBtn" and "GoToShopBtn".
    static engine::Template Template();

    void SetSelfPopBoxType() override;
    void OnBuyBtn();
    void OnReturnBtn();
    void OnGoToShopBtn();

  private:
    void CloseVip();
    bool returned_ = false;
};

}  // namespace zandrove
