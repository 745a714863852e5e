#pragma once
// The level-progress reward popup, popup kind levelProgressReward. It appears without the base's
// scale-in; when it takes the player away from the result rewards page itself it credits the race
// x1 there (UIManager.OnReturnMainWithoutPlayEffect), hides the page and leaves at once.

#include "engine/assets/Template.h"
#include "game/screens/hub/UIPopBoxBase.h"

namespace zandrove {

class UILevelProgressRewardPopbox : public UIPopBoxBase {
  public:
    static constexpr const char* kTemplateName = "UILevelProgressRewardPopbox";

    // "Panel" with "CloseBtn".
    static engine::Template Template();

    void SetSelfPopBoxType() override { selfPopBoxType = EnumPopBoxType::levelProgressReward; }
    void OnEnable() override;
    // Closes the rewards page with the popup.
    void OnCloseBtn();
};

}  // namespace zandrove
