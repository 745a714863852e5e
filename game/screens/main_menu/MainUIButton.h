#pragma once
// A button of the main screen with a red point. So far its red point alone: showing and hiding
// it, with the owner's show and hide events raised once per change. The periodic light and bounce
// land with the main page.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/types/EnumRedPointTipsType.h"

namespace zandrove {

class MainUIButton : public engine::Behaviour {
  public:
    bool isShowRedPointTips = false;
    EnumRedPointTipsType redPointTipsType = EnumRedPointTipsType::none;
    engine::Ref<engine::Transform> tipsCircle;
    engine::Ref<engine::Transform> tips;
    engine::Ref<engine::Transform> maskLight;

    void ShowTipsEffect();
    void HideTipsEffect();
};

}  // namespace zandrove
