#pragma once
// The main screen's activity button. On every refresh it gathers one record per running
// activity (the three-day activity, the festival's current stage, the festival preheat), in that
// order; with none it is invisible and cannot be pressed, with one a press opens that activity,
// with more a press opens the activity list. Its red point comes on when it turns visible and on
// the daily refresh from level 5, and goes off on a press; hiding the button keeps it.

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "game/screens/main_menu/MainUIButton.h"
#include "game/types/ActivityShowInfo.h"

namespace engine {
class CanvasGroup;
class Button;
}  // namespace engine

namespace zandrove {

class ActivityButton : public MainUIButton {
  public:
    int activeLevelID = 5;
    // The records of the last refresh. The list popup reads this same list, so a refresh between
    // the press and the list's first frame shows there too.
    std::shared_ptr<std::vector<ActivityShowInfo>> activityShowInfos =
        std::make_shared<std::vector<ActivityShowInfo>>();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

    void OnClickBtn();
    void RefreshBtnState();
    void OnDialyRefresh();
    void ResetActivityShowInfos();

  private:
    void ShowBtn();
    void hideBtn();
    void ShowUniqueActivity();
    void ShowActivityList();
};

}  // namespace zandrove
