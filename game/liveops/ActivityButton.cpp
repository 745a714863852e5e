/*
 * Keeps a list of activity records and derives the button's look and press action from it.
 * Activity state changes, Start and OnEnable lead to RefreshBtnState, which rebuilds the list and
 * then shows or hides the button. The daily refresh and a press work on the list as last built,
 * without gathering again. Each record carries its own callback, so the press code needs no
 * knowledge of the kind of activity.
 */
#include "game/liveops/ActivityButton.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/GameData.h"
#include "game/core/tables/LiveOpsTables.h"
#include "game/liveops/LiveOpsParts.h"
#include "game/liveops/TimeLimitedActivityManager.h"
#include "game/screens/hub/UIManager.h"
#include "game/services/FEventSDK.h"
#include "game/settings_tools/DebugConfig.h"
#include "game/settings_tools/DebugInfo.h"

namespace zandrove {

using liveops::Events;

namespace {

// The overlay's activity page, when the debug switches are on and it shows that page.
DebugInfo* ActivityOverlay() {
    // A missing DebugConfig does not block the overlay; a config with CloseDebug set does.
    const DebugConfig* debug = DebugConfig::instance.get().get();
    if (debug && debug->CloseDebug) return nullptr;
    DebugInfo* overlay = DebugInfo::Live();
    return overlay && overlay->IsShowActivityInfo() ? overlay : nullptr;
}

// Both festival kinds share this builder and differ in scene name, red point and the hub method to
// open.
ActivityShowInfo FestivalRecord(const FestivaIActivityEntity& row, const char* scene, bool redPoint,
                                void (UIManager::*open)()) {
    ActivityShowInfo info;
    info.dicSceneName = scene;
    info.Title = row.activityTitle;
    info.Description = row.activeDocument;
    info.TitleEng = row.activityTitleEng;
    info.DescriptionEng = row.activeDocumentEng;
    info.IsNeedShowRedPoint = redPoint;
    // The hub is looked up at the press instead of being captured, so the record holds no hub
    // pointer that could go stale; without a hub the press does nothing.
    info.callback = [open] {
        if (UIManager* hub = UIManager::Instance()) (hub->*open)();
    };
    return info;
}

}  // namespace

void ActivityButton::Awake() {
    MainUIButton::Awake();
    if (EventManager* events = Events()) {
        events->ActivityStateChanged.AddListener(this, &ActivityButton::RefreshBtnState);
        events->DailyRefresh.AddListener(this, &ActivityButton::OnDialyRefresh);
    }
}

void ActivityButton::Start() {
    MainUIButton::Start();
    // The order matters: clearing the red point after the refresh would undo the one ShowBtn may
    // just have lit, and OnDialyRefresh needs the list that RefreshBtnState fills.
    HideTipsEffect();
    RefreshBtnState();
    OnDialyRefresh();
}

void ActivityButton::OnEnable() {
    // Without a hub the festival lookups would yield nothing, so the refresh is skipped here;
    // Start does one regardless.
    if (UIManager::Instance()) RefreshBtnState();
}

void ActivityButton::OnDestroy() {
    if (EventManager* events = Events()) {
        events->ActivityStateChanged.RemoveListener(this, &ActivityButton::RefreshBtnState);
        events->DailyRefresh.RemoveListener(this, &ActivityButton::OnDialyRefresh);
    }
}

// ---------------------------------------------------------------- gathering

void ActivityButton::ResetActivityShowInfos() {
    // Changed in place, not replaced: whoever holds the shared pointer sees the new records.
    std::vector<ActivityShowInfo>& infos = *activityShowInfos;
    infos.clear();
    DebugInfo* overlay = ActivityOverlay();
    if (const TimeLimitedActivityManager* tla = TimeLimitedActivityManager::Instance.get().get()) {
        std::vector<ActivityShowInfo> threeDay = tla->GetActivityShowInfos();
        // The overlay reads the first title before the loop below moves the records out of
        // threeDay.
        if (overlay && !threeDay.empty()) {
            overlay->Write(0, "限时任务数量：", static_cast<int>(threeDay.size()));
            overlay->Write(1, "限时任务标题：", threeDay.front().Title);
        }
        for (ActivityShowInfo& info : threeDay) infos.push_back(std::move(info));
    }
    UIManager* hub = UIManager::Instance();
    const FestivaIActivityEntity* festival = hub ? hub->GetCurrentFestivaIActivity() : nullptr;
    if (festival) infos.push_back(FestivalRecord(*festival, "节点活动", true, &UIManager::OnFestivaIActivityPushVoid));
    if (overlay) {
        overlay->Write(3, "固定任务数量：", festival ? 1 : 0);
        if (festival) overlay->Write(4, "固定任务标题：", festival->activityTitle);
    }
    const FestivaIActivityEntity* preheat = hub ? hub->GetCurrentFestivalsActivityPreheat() : nullptr;
    if (preheat) infos.push_back(FestivalRecord(*preheat, "预热活动", false, &UIManager::OnFestivalsActivityPreheatPush));
    if (overlay) {
        overlay->Write(5, "预热任务数量：", preheat ? 1 : 0);
        if (preheat) overlay->Write(6, "预热任务标题：", preheat->activityTitle);
    }
}

void ActivityButton::RefreshBtnState() {
    ResetActivityShowInfos();
    if (activityShowInfos->empty())
        hideBtn();
    else
        ShowBtn();
}

void ActivityButton::ShowBtn() {
    // Alpha doubles as the hidden state: hideBtn sets it to 0, so the test below is true on a
    // change from hidden to visible and false on a refresh while already shown. The test must come
    // before alpha is set to 1.
    engine::CanvasGroup* group = gameObject()->GetComponent<engine::CanvasGroup>();
    // A button that turns visible lights its red point, whatever the level.
    if (group && group->alpha() == 0.0f) ShowTipsEffect();
    if (group) {
        group->SetAlpha(1.0f);
        group->SetInteractable(true);
        group->SetBlocksRaycasts(true);
    }
    if (auto* button = gameObject()->GetComponent<engine::Button>()) button->SetInteractable(true);
}

// The object stays active; transparency and blocked input do the hiding.
void ActivityButton::hideBtn() {
    if (engine::CanvasGroup* group = gameObject()->GetComponent<engine::CanvasGroup>()) {
        group->SetAlpha(0.0f);
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
    }
    if (auto* button = gameObject()->GetComponent<engine::Button>()) button->SetInteractable(false);
}

void ActivityButton::OnDialyRefresh() {
    const GameData* data = GameData::Instance();
    // With the default activeLevelID of 5, level 4 gets no red point here and level 5 does.
    if (data && data->CurrentLevel >= activeLevelID && !activityShowInfos->empty()) ShowTipsEffect();
}

// ---------------------------------------------------------------- the press

void ActivityButton::OnClickBtn() {
    FEventSDK::LogClickEvent("mainpageActivityBtn");
    HideTipsEffect();
    if (activityShowInfos->empty()) return;
    if (activityShowInfos->size() == 1)
        ShowUniqueActivity();
    else
        ShowActivityList();
}

void ActivityButton::ShowUniqueActivity() {
    // A copy: the callback may refresh the list it comes from.
    const std::function<void()> open = activityShowInfos->front().callback;
    if (open) open();
}

void ActivityButton::ShowActivityList() {
    // Hands over the shared pointer, not a copy of the records; opening the popup is left to the
    // event's listeners.
    if (EventManager* events = Events()) events->UIOpenActivityList.Invoke(activityShowInfos);
}

}  // namespace zandrove
