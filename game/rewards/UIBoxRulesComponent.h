#pragma once
// The Back key of the shop's box rules panel: it closes the rules (ShopUI.CloseQuestionBtn) while
// the panel shows.

#include "engine/core/Behaviour.h"

namespace zandrove {

class UIBoxRulesComponent : public engine::Behaviour {
  public:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnKeyEscapeClicked();
};

}  // namespace zandrove
