#pragma once
// The activity list, a queued popup of kind activity: one row per running activity, each with
// its two texts (Chinese for "CN", English for every other language), a red point when the
// activity asks for one, and a go button that shrinks the list, closes it and opens the activity.

#include <optional>

#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "game/screens/hub/UIPopBoxBase.h"
#include "game/types/ActivityShowInfo.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace zandrove {

// One row of the list.
class ActivityInfoUI : public engine::Behaviour {
    ZANDROVE_METHODS(ActivityInfoUI, ZMETHOD(ActivityInfoUI, TipsEffect))

  public:
    static constexpr const char* kTemplateName = "ActivityInfoUI";
    static engine::Template Template();

    engine::Ref<engine::Image> tipsCircle;
    engine::Ref<engine::GameObject> tips;
    engine::Ref<engine::GameObject> GotoBtn;
    engine::Ref<engine::Text> title, description;
    std::optional<ActivityShowInfo> activityShowInfo;

    void Awake() override;
    void Start() override;

    void SetShowInfo(const ActivityShowInfo& showInfo);
    void SetColor(const engine::Color& titleColor, const engine::Color& descriptionColor);
    void ShowTipsEffect();
    void HideTipsEffect();
    void TipsEffect();
    void OnClickGotoBtn();
};

class ActivityList : public UIPopBoxBase {
    ZANDROVE_METHODS(ActivityList, ZMETHOD(ActivityList, ClosePageTogoto))

  public:
    static constexpr const char* kTemplateName = "ActivityList";
    static constexpr float singleHeight = 144.0f;
    static constexpr float kWidth = 560.0f;
    static engine::Template Template();

    engine::Ref<engine::Button> closeBtn;
    engine::Template uiActivityInfoPrefab;
    engine::Ref<engine::RectTransform> activityListContent;
    engine::Color title1, description1, title2, description2, title3, description3;
    std::optional<ActivityShowInfo> gotoActivity;

    void Awake() override;
    void Start() override;
    void SetSelfPopBoxType() override;
    void OnDestroy() override;

    void SetList(const std::vector<ActivityShowInfo>& activityShowInfos);
    void OnGotoActivity(ActivityShowInfo& record);
    void ClosePageTogoto();
    void OnClickClose();

  private:
    bool going_ = false;
};

}  // namespace zandrove
