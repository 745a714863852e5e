#pragma once
// The tracking-permission pre-prompt: a queued popup that asks the player to allow tracking before
// the system's own prompt, with a coin reward hint when the tuning gives one. Accepting asks for the
// system prompt and leaves the page up until the answer closes it; declining closes it at once. A
// granted answer pays the reward when the page goes.

#include "engine/assets/Template.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Object.h"
#include "game/screens/hub/UIPopBoxBase.h"

namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine

namespace zandrove {

class IDFAUI : public UIPopBoxBase {
  public:
    static constexpr const char* kTemplateName = "IDFAUI";
    // The reward hint appears this long after the first frame and fades in over kTipsFadeSeconds.
    static constexpr float kTipsDelaySeconds = 2.0f;
    static constexpr float kTipsFadeSeconds = 1.0f;

    engine::Ref<engine::Button> AgreeBtn;
    engine::Ref<engine::Button> NoNeedBtn;
    engine::Ref<engine::Transform> Tips;  // the reward hint, with a canvas group, hidden at first
    engine::Ref<engine::Text> TipsText;   // the reward amount in the hint

    // The page with its texts, "AgreeBtn", "NoNeedBtn" and "Tips/TipsText".
    static engine::Template Template();

    // Binds the buttons and schedules the reward hint when there is a reward.
    void Start() override;
    // Counts the showing, stores its time and reports it.
    void OnEnable() override;
    void SetSelfPopBoxType() override;
    // Pays the reward when the permission was granted.
    void OnDisable() override;
    void OnDestroy() override;

    void ClickNoNeedBtn();
    void ClosePage();
    void ShowTips();

    ZANDROVE_METHODS(IDFAUI, ZMETHOD(IDFAUI, ShowTips))

  private:
    void ClickAgreeBtn();
    static void ReportClick(bool agree);
    static int RewardCoins();
};

}  // namespace zandrove
