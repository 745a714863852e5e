#pragma once
// The spin wheel popup of a level with a spin entry, popup kind lottery. So far it shows the wheel
// and closes by its own close button; the spins themselves come with the wheel's own flow.

#include "engine/assets/Template.h"
#include "game/screens/hub/UIPopBoxBase.h"

namespace zandrove {

class UILotteryPopbox : public UIPopBoxBase {
  public:
    static constexpr const char* kTemplateName = "UILotteryPopbox";

    // "Panel" with "Wheel" and "CloseBtn".
    static engine::Template Template();

    void SetSelfPopBoxType() override { selfPopBoxType = EnumPopBoxType::lottery; }
    void OnCloseBtn();
};

}  // namespace zandrove
