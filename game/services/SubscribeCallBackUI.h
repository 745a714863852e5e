#pragma once
// The purchase result page, made under the hub after `UIManager.CallBackType` is set. It shows what
// the purchase brings ("x" and the amount, or the kind's message) and credits it on OK:
//  - SubscribeSuccess, RestoreSuccess: the subscription's diamonds (`IAPManager.GetDiamondCounts`),
//    when there are any;
//  - SubscribeFail, RestoreFail: nothing;
//  - GetSubscribeReward: the daily VIP diamonds, and the claim's time;
//  - PurchaseDiamonds: the pack's diamonds; PurchaseSuitAndDiamonds: the whole pack (skins worn, its
//    diamonds) unless something granted it meanwhile;
//  - PurchaseCoins: the gold pack's coins, already credited once by the pack list: the OK takes them
//    back and credits them through the wallet, with its roll.
// Paid amounts are credited from the purchase records, never twice, and saved at once.

#include <string>

#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/services/SubscribeCallBackPageType.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace zandrove {

class SubscribeCallBackUI : public engine::Behaviour {
  public:
    static constexpr const char* kTemplateName = "SubscribeCallBackUI";

    SubscribeCallBackPageType pageType = SubscribeCallBackPageType::SubscribeSuccess;
    engine::Ref<engine::Text> TitleText;
    engine::Ref<engine::Text> CountText;
    engine::Ref<engine::Image> Icon;
    engine::Ref<engine::Button> OKBtn;

    // The page with "Panel/Title", "Panel/Icon", "Panel/CountText" and "Panel/OKBtn".
    static engine::Template Template();
    // The term of a kind's title.
    static const char* TitleTerm(SubscribeCallBackPageType kind);

    // Takes the kind from the hub.
    void Awake() override;
    // Fills the texts.
    void Start() override;
    void OnDestroy() override;

    // The delivery's own amounts, set right after the page is made.
    void SetDiamonds(int diamonds) { diamonds_ = diamonds; }
    void SetSuit(int suitId, std::string productId);

    // What the page shows after "x" (empty: no amount).
    std::string AmountText() const;
    void OnOKBtn();

  private:
    int PackDiamonds() const;
    int GoldAmount() const;
    void Credit();

    int diamonds_ = 0;
    int suitId_ = 0;
    std::string productId_;
    bool credited_ = false;
};

}  // namespace zandrove
