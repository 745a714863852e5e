/*
 * Shows the activity records as rows in a popup and takes the player from a row to its activity.
 * The list reads the records from the hub on Start and creates one row for each, which keeps its
 * own copy. A go press travels as a GotoActivity event carrying that copy, so rows hold no pointer
 * to the list. The list then shrinks, reports itself closed and, last, runs the record's callback.
 */
#include "game/liveops/ActivityList.h"

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameData.h"
#include "game/liveops/LiveOpsParts.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/screens/hub/UIManager.h"
#include "game/screens/main_menu/MainUIButton.h"
#include "game/services/FEventSDK.h"
#include "game/types/UIClickType.h"

namespace zandrove {

using engine::Vector2;
using liveops::Events;
using liveops::Show;

namespace {
// Seconds before the red point's first bounce and between later ones.
constexpr float kTipsRate = 4.0f;
constexpr float kCircleSeconds = 0.8f;
}  // namespace

// ---------------------------------------------------------------- one row

engine::Template ActivityInfoUI::Template() {
    return engine::Template(kTemplateName, [](engine::GameObject* root) {
        // Eight units less than the 144 spacing SetList uses, which leaves a gap between
        // neighbouring rows.
        PageBuilder::ImageAt(root, "", Vector2(0, 0), Vector2(ActivityList::kWidth, ActivityList::singleHeight - 8));
        auto* row = root->AddComponent<ActivityInfoUI>();
        row->title = engine::Ref<engine::Text>(PageBuilder::TextAt(root, "Title", Vector2(-60, 30), Vector2(400, 40), 30));
        row->description =
            engine::Ref<engine::Text>(PageBuilder::TextAt(root, "Description", Vector2(-60, -25), Vector2(400, 60), 22));
        // The handler finds its row from the pressed object, so the template captures nothing and
        // serves any number of rows.
        engine::Button* go = PageBuilder::ButtonAt(root, "GotoBtn", Vector2(200, 0), Vector2(130, 70), [](engine::GameObject* b) {
            if (auto* self = b->GetComponentInParent<ActivityInfoUI>()) self->OnClickGotoBtn();
        });
        PageBuilder::Label(go->gameObject(), "Text", "forward", Vector2(0, 0), Vector2(130, 70), 24);
        row->GotoBtn = engine::Ref<engine::GameObject>(go->gameObject());
        engine::Image* circle = PageBuilder::ImageAt(root, "tipsCircle", Vector2(260, 55), Vector2(40, 40));
        // The circle is decoration; with raycasts off, a press on it goes to whatever lies
        // beneath. The same holds for the point.
        circle->SetRaycastTarget(false);
        row->tipsCircle = engine::Ref<engine::Image>(circle);
        engine::Image* point = PageBuilder::ImageAt(root, "tips", Vector2(260, 55), Vector2(24, 24));
        point->SetRaycastTarget(false);
        row->tips = engine::Ref<engine::GameObject>(point->gameObject());
    });
}

// The method is called by name, so "TipsEffect" must match the entry in the class's
// ZANDROVE_METHODS table.
void ActivityInfoUI::Awake() { InvokeRepeating("TipsEffect", kTipsRate, kTipsRate); }

void ActivityInfoUI::Start() {
    if (engine::Image* circle = tipsCircle.get()) MainUIButton::Pulse(circle->transform(), kCircleSeconds);
}

void ActivityInfoUI::TipsEffect() {
    // The timer keeps running while the row is hidden, so a bounce due then is skipped.
    if (!gameObject()->activeInHierarchy()) return;
    if (engine::GameObject* point = tips.get())
        MainUIButton::Bounce(point->transform(), engine::Vector3(0.5f, 0.5f, 0.0f), engine::Vector3(1.1f, 1.1f, 0.0f));
}

// Keeps a copy of the record, since the go press comes later, when the caller's list may have been
// refreshed. Without GameData the English texts are used.
void ActivityInfoUI::SetShowInfo(const ActivityShowInfo& showInfo) {
    activityShowInfo = showInfo;
    const GameData* data = GameData::Instance();
    const bool chinese = data && data->CurrentLanguage == "CN";
    if (engine::Text* t = title.get()) t->SetText(chinese ? showInfo.Title : showInfo.TitleEng);
    if (engine::Text* t = description.get()) t->SetText(chinese ? showInfo.Description : showInfo.DescriptionEng);
    if (showInfo.IsNeedShowRedPoint)
        ShowTipsEffect();
    else
        HideTipsEffect();
}

void ActivityInfoUI::SetColor(const engine::Color& titleColor, const engine::Color& descriptionColor) {
    if (engine::Text* t = title.get()) t->SetColor(titleColor);
    if (engine::Text* t = description.get()) t->SetColor(descriptionColor);
}

void ActivityInfoUI::ShowTipsEffect() {
    Show(tips, true);
    Show(tipsCircle, true);
}

void ActivityInfoUI::HideTipsEffect() {
    Show(tips, false);
    Show(tipsCircle, false);
}

void ActivityInfoUI::OnClickGotoBtn() {
    // Empty until SetShowInfo has run; a press before that is ignored.
    if (!activityShowInfo) return;
    if (EventManager* events = Events()) events->GotoActivity.Invoke(*activityShowInfo);
}

// ---------------------------------------------------------------- the list

engine::Template ActivityList::Template() {
    return engine::Template(kTemplateName, [](engine::GameObject* root) {
        auto* list = root->AddComponent<ActivityList>();
        PageBuilder::Blocker(root, "", engine::Color(0, 0, 0, 0.6f));
        engine::GameObject* panel = PageBuilder::ImageAt(root, "Panel", Vector2(0, 0), Vector2(620, 760))->gameObject();
        PageBuilder::Label(panel, "Title", "Main_Activity", Vector2(0, 330), Vector2(500, 60), 36);
        list->closeBtn = engine::Ref<engine::Button>(
            PageBuilder::ButtonAt(panel, "CloseBtn", Vector2(280, 350), Vector2(70, 70), [](engine::GameObject* b) {
                if (auto* self = b->GetComponentInParent<ActivityList>()) self->OnClickClose();
            }));
        PageBuilder::Element(panel, "ScrollView", Vector2(0, -30), Vector2(kWidth, 600));
        list->activityListContent =
            engine::Ref<engine::RectTransform>(PageBuilder::Element(panel, "ScrollView/Content", Vector2(0, 0), Vector2(kWidth, 0)));
        list->uiActivityInfoPrefab = ActivityInfoUI::Template();
        // Three pairs of title and text colours, which SetList hands out in turn.
        list->title1 = engine::Color(1.0f, 0.85f, 0.3f, 1);
        list->description1 = engine::Color(1, 1, 1, 1);
        list->title2 = engine::Color(0.55f, 0.9f, 1.0f, 1);
        list->description2 = engine::Color(0.9f, 0.95f, 1, 1);
        list->title3 = engine::Color(1.0f, 0.6f, 0.75f, 1);
        list->description3 = engine::Color(1, 0.93f, 0.95f, 1);
    });
}

void ActivityList::SetSelfPopBoxType() { selfPopBoxType = EnumPopBoxType::activity; }

void ActivityList::Awake() {
    UIPopBoxBase::Awake();
    if (EventManager* events = Events()) events->GotoActivity.AddListener(this, &ActivityList::OnGotoActivity);
}

void ActivityList::Start() {
    const UIManager* hub = UIManager::Instance();
    // Read once, on Start: rows already made do not follow later changes to the hub's list.
    if (hub && hub->ActivityShowInfos) SetList(*hub->ActivityShowInfos);
}

void ActivityList::OnDestroy() {
    if (EventManager* events = Events()) events->GotoActivity.RemoveListener(this, &ActivityList::OnGotoActivity);
}

// Appends rows without removing earlier ones, so it is meant to run once per popup. An empty list
// gives a content height of 0 and no rows.
void ActivityList::SetList(const std::vector<ActivityShowInfo>& activityShowInfos) {
    engine::RectTransform* content = activityListContent.get();
    if (!content) return;
    content->SetSizeDelta(Vector2(kWidth, singleHeight * static_cast<float>(activityShowInfos.size())));
    const engine::Color titles[] = {title1, title2, title3};
    const engine::Color texts[] = {description1, description2, description3};
    for (size_t i = 0; i < activityShowInfos.size(); ++i) {
        engine::GameObject* made = engine::Instantiate(uiActivityInfoPrefab, content->transform());
        // Rows are placed from the content's centre, top to bottom. With three records the content
        // is 432 high and the offsets are -72 + 216 = 144, then 0, then -144.
        if (auto* rect = made->GetComponent<engine::RectTransform>())
            rect->SetAnchoredPosition(Vector2(0, -singleHeight * (static_cast<float>(i) + 0.5f) +
                                                     singleHeight * static_cast<float>(activityShowInfos.size()) / 2));
        auto* row = made->GetComponent<ActivityInfoUI>();
        if (!row) continue;
        row->SetShowInfo(activityShowInfos[i]);
        // The colour pairs repeat after three rows: row index 3 gets the first pair again.
        row->SetColor(titles[i % 3], texts[i % 3]);
    }
}

// The first go press wins. going_ is not reset, so further presses during the shrink change
// neither the target nor the timer.
void ActivityList::OnGotoActivity(ActivityShowInfo& record) {
    if (going_) return;
    going_ = true;
    FEventSDK::LogClickEvent("enterTheActivity");
    engine::Tweens::Scale(transform(), engine::Vector3(0, 0, 0), defaultAnimeTime).SetEase(engine::Ease::InBack);
    // Copied because the reference belongs to the sender, while the callback is needed after the
    // delay.
    gotoActivity = record;
    // Waits exactly as long as the shrink above takes, so the list has finished it when it closes.
    // The name must match the entry in the method table.
    Invoke("ClosePageTogoto", defaultAnimeTime);
}

void ActivityList::ClosePageTogoto() {
    // The close is announced before the activity opens, so the new page does not open ahead of the
    // list's closing. A record without a callback just closes the list.
    if (EventManager* events = Events()) events->UIClicked.Invoke(UIClickType::closeActivityList);
    if (gotoActivity && gotoActivity->callback) {
        // The local copy keeps the callable alive while it runs, even if this component or its
        // record goes away meanwhile.
        const std::function<void()> open = gotoActivity->callback;
        open();
    }
}

void ActivityList::OnClickClose() {
    FEventSDK::LogClickEvent("closeMainpageActivityBtn");
    if (EventManager* events = Events()) events->UIClicked.Invoke(UIClickType::closeActivityList);
}

}  // namespace zandrove
