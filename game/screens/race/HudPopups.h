#pragma once
// The race HUD's popups that come again and again: the landing hints ("Perfect!", "Nice!"), the
// jump guide, the kill popup and the coin and diamond labels. A race shows hundreds, so each has
// its PopupPool: made once, hidden and kept when done, taken again looking new, on top.
//
// The hub's HudPopups (made with the race screen) holds one pool per template; the popups live
// under the hub or its race screen and die with them. A popup destroyed by someone else simply
// leaves its pool.

#include "engine/core/Behaviour.h"
#include "game/screens/race/PopupPool.h"

namespace zandrove {

class HudPopups : public engine::Behaviour {
  public:
    PopupPool perfect;
    PopupPool nice;
    PopupPool jumpGuide;
    PopupPool killHint;
    PopupPool coinLabel;
    PopupPool diamondLabel;

    void Update() override;
};

}  // namespace zandrove
