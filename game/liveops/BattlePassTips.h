#pragma once
// The battle pass's tips page, over the battle-pass page: the offer to buy the advance, the help on
// how experience is earned, or the thanks after the purchase. The panel on show is the child named
// after the page's tips kind. Back closes it, once per showing.

#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

namespace zandrove {

class BattlePassTips : public engine::Behaviour {
  public:
    static constexpr const char* kTemplateName = "BattlePassTips";

    engine::Ref<engine::Transform> MiddleTs;
    engine::Ref<engine::Text> price;
    bool isKeyEscapeClicked = false;

    // "BuyHighRewardTips" (with "BuyBtn/Price" and "CloseBtn"), "ExpDescTips" and
    // "BuySuccessTips" (each with "OkBtn").
    static engine::Template Template();

    void OnEnable() override;
    void OnDisable() override;

    void OnClose();
    void OnOkBtn();
    void OnBuyBtn();
    void OnKeyEscapeClicked();

  private:
    bool closing_ = false;
};

}  // namespace zandrove
