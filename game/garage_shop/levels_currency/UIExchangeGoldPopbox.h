#pragma once
// The exchange popup (kind exchangeGold): any number of the player's diamonds into coins at
// 25 coins per diamond times the coin bonus taken when it opened. The amount is typed, or stepped
// with plus and minus (held: a step every sixth frame after half a second, one counter shared by
// both buttons). It stays open after an exchange. The Back key closes it once per showing.
//
// The typed text is read as a 32-bit int: another text keeps the amount, "" counts as 0; the amount
// stays within 0..the diamonds held. Coins are computed in double and kept at UIManager::kMaxCoins.

#include <cstdint>
#include <string>

#include "engine/assets/Template.h"
#include "engine/core/Object.h"
#include "game/screens/hub/UIPopBoxBase.h"

namespace engine {
class InputField;
class Text;
class Transform;
}  // namespace engine

namespace zandrove {

class UIExchangeGoldPopbox : public UIPopBoxBase {
  public:
    static constexpr const char* kTemplateName = "UIExchangeGoldPopbox";
    static constexpr int kPlusLimit = 99999;
    static constexpr float kHoldSeconds = 0.5f;
    static constexpr int kRepeatFrames = 5;

    engine::Ref<engine::InputField> diamondInput;
    engine::Ref<engine::Text> goldText;
    engine::Ref<engine::Text> goldAdditionText;
    engine::Ref<engine::Transform> goldIcon;
    engine::Ref<engine::Transform> CoinBounsEffect;
    int curDiamond = 0;
    float goldAddition = 1.0f;
    int baseExchangeAddition = 25;
    bool addMouseDown = false;
    bool minuseMouseDown = false;
    float addTimeMouseDown = 0.0f;
    float minusTimeMouseDown = 0.0f;
    int interval = kRepeatFrames;
    bool isKeyEscapeClicked = false;

    // "Panel" with "DiamondInput", "AddBtn", "MinusBtn", "GoldText", "GoldAdditionText", "GoldIcon",
    // "CoinBounsEffect", "ExchangeBtn" and "CloseBtn".
    static engine::Template Template();
    // The coins `diamonds` bring at `addition`, in double, kept within 0..UIManager::kMaxCoins.
    static int64_t Coins(float addition, int diamonds, int base = 25);

    void SetSelfPopBoxType() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void RefreshShowInfo();
    void OnDiamondAmountChanged(const std::string& text);
    void OnDiamondAmountEndEdit(const std::string& text);
    void OnClickAddBtn();
    void OnClickMinusBtn();
    void ChangeCurDiamond(int val);
    void OnAddPointerDown() { addMouseDown = true; }
    void OnAddPointerUp();
    void OnMinusPointerDown() { minuseMouseDown = true; }
    void OnMinusPointerUp();
    void OnClickExchangeBtn();
    void OnCloseBtn() { ClosePopBox(); }

  private:
    void OnKeyEscapeClicked();
    // The typed amount, or the current one when the text is no int.
    int ParseAmount(const std::string& text) const;
    void Hold(bool down, float& held, int step);
};

}  // namespace zandrove
