#pragma once
// The collapsible "more" button of the left column: a tap unfolds its list (the sign-in and
// activity entrances) for `autoSwitchInterval` seconds, a second tap or the timer folds it, and
// hiding the page folds it at once. Its red point shows while the sign-in or the activity owner
// shows one: it counts their show and hide events, each owner once.

#include "engine/core/GameObject.h"
#include "engine/core/MethodTable.h"
#include "engine/ui/Sprite.h"
#include "game/screens/main_menu/MainUIButton.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace zandrove {

enum class EnumMoreBtnState { none = 0, normal = 1, more = 2 };

class UIMoreBtn : public MainUIButton {
  public:
    static constexpr float kFoldSeconds = 0.3f;

    engine::Ref<engine::Image> icon;
    engine::SpritePtr normalIcon;
    engine::SpritePtr moreIcon;
    engine::Ref<engine::RectTransform> scrollView;
    engine::Ref<engine::RectTransform> scrollViewContent;
    float autoSwitchInterval = 5.0f;
    engine::Ref<engine::GameObject> tlActivityBtn;
    engine::Ref<engine::GameObject> parent;
    EnumMoreBtnState curState = EnumMoreBtnState::normal;
    bool isSign = false;
    bool isActivity = false;
    int redPointTipsCount = 0;

    void Awake() override;
    void Start() override;
    void OnDisable() override;

    void OnClick();
    void OnShowRedPointTips(EnumRedPointTipsType kind);
    void OnHideRedPointTips(EnumRedPointTipsType kind);
    void RefreshRedPoint();
    void AutoSwitch();

    ZANDROVE_METHODS_INHERIT(UIMoreBtn, MainUIButton, ZMETHOD(UIMoreBtn, AutoSwitch))

  private:
    void Fold();
    bool* FlagOf(EnumRedPointTipsType kind);
};

}  // namespace zandrove
