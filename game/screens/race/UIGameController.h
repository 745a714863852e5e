#pragma once
// The race screen's controller: while the HUD is on, the flip ring shows when the rider leaves the
// ground (once per jump) and turns every air frame; it hides on landing. The ring's visibility
// changes only when the ground state does.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace zandrove {

class UIFlipRingController;

class UIGameController : public engine::Behaviour {
  public:
    engine::Ref<UIFlipRingController> flipRingController;
    // The pre-race item bar's list.
    engine::Ref<engine::GameObject> useItemList;
    // The ring is shown.
    bool isShow = false;

    // When shown: the item bar stays only in the bar variant outside the tutorial.
    void OnEnable() override;
    void Update() override;
    void ShowFlipRing();
    void HideFlipRing();
};

}  // namespace zandrove
