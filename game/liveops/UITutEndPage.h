#pragma once
// The end page of the tutorial and the reward level: each showing is a new decision for the hub
// (UIManager.tutEndShowing / tutEndDecided), and while it shows the Back key acts once as the
// layout's shown button: collect on the reward-level layout, the return button on the tutorial's.

#include "engine/core/Behaviour.h"

namespace zandrove {

class UITutEndPage : public engine::Behaviour {
  public:
    static constexpr const char* kCollectButton = "btndock/collectBtn";

    void OnEnable() override;
    void OnDisable() override;

  private:
    bool backUsed_ = false;
    void OnKeyEscape();
};

}  // namespace zandrove
