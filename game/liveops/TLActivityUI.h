#pragma once
// The three-day activity's page, a queued popup of kind tlactivity: three day tabs, a two-reward
// panel for a day still to be chosen and a one-reward panel for a chosen or granted day, each
// reward with a button whose label and action follow the reward's state, and a countdown to the
// next activity day. The page keeps only which day it shows; every view comes from the model and
// every action goes to it.

#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Sprite.h"
#include "game/liveops/TimeLimitedActivityManager.h"
#include "game/screens/hub/UIPopBoxBase.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace zandrove {

// One day tab.
class TLActivityTag : public engine::Behaviour {
  public:
    engine::Ref<engine::Image> bg;
    engine::Ref<engine::Text> tagText;
    engine::Color normal, miss, got, selected;
    engine::Color textMissOrNormal, textGotOrSelect;
    engine::Vector2 defaultSize{161, 103};
    engine::Vector2 selectedSize{161, 123};
    TLActivityTagState tagState = TLActivityTagState::normal;
    bool isSelected = false;
    int index = 0;

    void SetState(TLActivityTagState state);
    void SetIndex(int days);
    void SetSelected(bool selected);
    void RefreshTagUI();
};

// One reward's button.
class TLActivityButton : public engine::Behaviour {
  public:
    engine::Ref<engine::Image> adIcon;
    engine::Ref<engine::Text> adTips;
    engine::Ref<engine::Text> buttonTips;
    engine::SpritePtr green, yellow, grey;
    engine::Color textNormal, textRed;
    TLActivityRewardInfo rewardInfo;
    engine::Ref<engine::Transform> rewardTransform;

    void SetNormalState(EnumTLACtivityButtonState state);
    void SetADStateWithOneTimes();
    void SetADStateWithMultiTimes(const std::string& text);
    void OnClick();
    void SetRewardInfo(const TLActivityRewardInfo& info) { rewardInfo = info; }
    void SetIconTranform(engine::Transform* transform);

  private:
    void Look(const engine::SpritePtr& sprite, bool ad);
};

class TLActivityUI : public UIPopBoxBase {
    ZANDROVE_METHODS(TLActivityUI, ZMETHOD(TLActivityUI, CoolDownGet), ZMETHOD(TLActivityUI, CoolDownLimit))

  public:
    static constexpr const char* kTemplateName = "TLActivityUI";
    static engine::Template Template();

    // One reward's widgets, on either panel.
    struct Side {
        engine::Ref<engine::Text> name;
        engine::Ref<engine::GameObject> diamondGO;
        engine::Ref<engine::Text> diamondAmount;
        engine::Ref<engine::GameObject> itemGO;
        engine::Ref<engine::Image> itemIcon;
        engine::Ref<TLActivityButton> button;
    };

    engine::Ref<TLActivityTag> tag1, tag2, tag3;
    engine::Ref<engine::GameObject> title;
    engine::Ref<engine::Button> close;
    engine::Ref<engine::GameObject> selectTipsGO, selectTodayRewardTipsGO;
    engine::Ref<engine::GameObject> coolDownTips;
    engine::Ref<engine::Text> coolDownTip1, coolDownTip2;
    engine::Ref<engine::GameObject> getRewardDouble, getRewardSingle;
    Side left, right, single;
    engine::Ref<engine::GameObject> selectedTipsGO, AllseletedTipsGO;
    engine::Ref<engine::GameObject> PreSeletedTipsA, PreSeletedTipsB, PreSeletedTipsC, PreSeletedTipsD;
    engine::Ref<engine::Text> PreSeletedTipsText;

    int selectedDays = 0;
    EnumTLActivityPageState curPageState = EnumTLActivityPageState::doubleGet;
    int lastDayRewardItemID = -1;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void SetSelfPopBoxType() override;
    void OnDisable() override;
    void OnDestroy() override;

    void RefreshUI();
    void AfterGetRewardToResetDay();
    void OnClickClose();
    void OnGotoShop(int lockID);
    void OnClickTag1() { ShowDay(1); }
    void OnClickTag2() { ShowDay(2); }
    void OnClickTag3() { ShowDay(3); }
    void CoolDownGet();
    void CoolDownLimit();

  private:
    void ShowDay(int day);
    void RefreshTags();
    void LayoutDouble(const TimeLimitedActivityManager& model);
    void LayoutSingle(const TimeLimitedActivityManager& model);
    void Fill(Side& side, const TLActivityRewardInfo& view);
    void StartCountdown(const char* which);
    void StopCountdown();
};

}  // namespace zandrove
