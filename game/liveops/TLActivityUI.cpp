/*
 * Builds and drives the popup of a reward event with three day tabs. The event's state lives in
 * TimeLimitedActivityManager; the page remembers which day is shown, and RefreshUI asks the
 * manager for that day's state, then picks the two-reward or one-reward layout, the hints and the
 * countdown. The layouts copy the reward's data into its button, and a click is resolved from that
 * copy: it goes to the manager or is raised as an event. Changes come back through events the page
 * listens to from Awake to OnDestroy. Each layout hides hints first, so a state's own hints must
 * be shown after it.
 */
#include "game/liveops/TLActivityUI.h"

#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Localize.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameData.h"
#include "game/liveops/LiveOpsParts.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/settings_tools/DebugConfig.h"
#include "game/settings_tools/DebugInfo.h"
#include "game/types/UIClickType.h"

namespace zandrove {

using engine::Vector2;
using liveops::Events;
using liveops::Show;
using B = EnumTLACtivityButtonState;

namespace {

// The raw pointer is null while no manager exists, so callers test it and fetch it anew on each
// call instead of keeping it.
TimeLimitedActivityManager* Model() { return TimeLimitedActivityManager::Instance.get().get(); }

// A text that shows a term, or a plain text with its term switched off so a language change
// cannot write over it.
void ShowTerm(engine::Text* text, std::string_view term) {
    // A text without a Localize component is left as it was. The component is enabled again first,
    // since ShowPlain may have switched it off: the two cooldown lines change between a term and a
    // plain time.
    if (!text) return;
    if (auto* localize = text->gameObject()->GetComponent<engine::Localize>()) {
        localize->SetEnabled(true);
        localize->SetTerm(term);
    }
}

void ShowPlain(engine::Text* text, std::string plain) {
    if (!text) return;
    if (auto* localize = text->gameObject()->GetComponent<engine::Localize>()) localize->SetEnabled(false);
    text->SetText(std::move(plain));
}

// Expects a value of 0 or more: 7 gives "07", 42 gives "42". Countdown clamps its span before
// calling, so no minus sign gets in here.
std::string TwoDigits(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

// Hours in plain decimal (a countdown never shows days), then minutes and seconds.
std::string Countdown(engine::TimeSpan span) {
    // A moment already past shows as zero rather than as negative parts. A span of 26 hours, 3
    // minutes and 4 seconds gives "26:03:04"; the hours are not padded, so 5 hours give "5:00:00".
    if (span.Ticks() < 0) span = engine::TimeSpan(0);
    const int64_t hours = span.Ticks() / engine::kTicksPerHour;
    return std::to_string(hours) + ":" + TwoDigits(span.Minutes()) + ":" + TwoDigits(span.Seconds());
}

// Button handlers find their page by walking up from the clicked object, so they need not capture
// a page pointer while the template is being built. Null when the object is null or has no page
// above it.
TLActivityUI* PageFrom(engine::GameObject* child) {
    return child ? child->GetComponentInParent<TLActivityUI>() : nullptr;
}

// kTextDark and kTextLight are named after the background they go on: the near-white text is for
// the normal and missed tabs, the brown text for the yellow and orange ones.
const engine::Color kNormal(0.35f, 0.42f, 0.62f, 1), kMiss(0.45f, 0.45f, 0.45f, 1), kGot(0.93f, 0.66f, 0.18f, 1),
    kSelected(0.98f, 0.82f, 0.25f, 1), kTextDark(0.95f, 0.95f, 0.95f, 1), kTextLight(0.35f, 0.2f, 0.05f, 1),
    kTextRed(0.9f, 0.15f, 0.1f, 1);

engine::Ref<engine::GameObject> Hint(engine::GameObject* root, const char* path, Vector2 at, Vector2 size) {
    return engine::Ref<engine::GameObject>(PageBuilder::ImageAt(root, path, at, size)->gameObject());
}

// Builds one tab and its look; the day's state is set later by RefreshTags. The handler captures
// only the member function to call, so one builder serves three tabs with different click methods.
TLActivityTag* BuildTag(engine::GameObject* panel, int day, Vector2 at, void (TLActivityUI::*click)()) {
    engine::Button* button = PageBuilder::ButtonAt(panel, "Tag" + std::to_string(day), at, Vector2(161, 103),
                                                   [click](engine::GameObject* b) {
                                                       if (auto* page = PageFrom(b)) (page->*click)();
                                                   });
    auto* tag = button->gameObject()->AddComponent<TLActivityTag>();
    tag->bg = engine::Ref<engine::Image>(button->gameObject()->GetComponent<engine::Image>());
    tag->tagText = engine::Ref<engine::Text>(
        PageBuilder::Label(button->gameObject(), "Text", "day" + std::to_string(day), Vector2(0, 0), Vector2(150, 60), 26));
    tag->normal = kNormal;
    tag->miss = kMiss;
    tag->got = kGot;
    tag->selected = kSelected;
    tag->textMissOrNormal = kTextDark;
    tag->textGotOrSelect = kTextLight;
    return tag;
}

// Builds one reward column with its button and hands back the references the page fills later.
// Both layouts use it, so Fill can treat left, right and single alike.
TLActivityUI::Side BuildSide(engine::GameObject* panel, const std::string& path, Vector2 at) {
    engine::GameObject* root = PageBuilder::Element(panel, path, at, Vector2(300, 460))->gameObject();
    TLActivityUI::Side side;
    side.name = engine::Ref<engine::Text>(PageBuilder::Label(root, "Name", "", Vector2(0, 190), Vector2(280, 50), 28));
    engine::GameObject* diamond = PageBuilder::ImageAt(root, "Diamond", Vector2(0, 40), Vector2(200, 200))->gameObject();
    side.diamondGO = engine::Ref<engine::GameObject>(diamond);
    side.diamondAmount = engine::Ref<engine::Text>(PageBuilder::TextAt(diamond, "Amount", Vector2(0, -80), Vector2(200, 40), 30));
    // The item block has the same place and size as the diamond block. Fill shows exactly one of
    // them, by the kind of reward.
    engine::GameObject* item = PageBuilder::Element(root, "Item", Vector2(0, 40), Vector2(200, 200))->gameObject();
    side.itemGO = engine::Ref<engine::GameObject>(item);
    side.itemIcon = engine::Ref<engine::Image>(PageBuilder::ImageAt(item, "Icon", Vector2(0, 0), Vector2(180, 180)));
    // The click goes to the widget on the same object, which acts on the reward data last copied
    // into it by Fill.
    engine::Button* button = PageBuilder::ButtonAt(root, "Button", Vector2(0, -170), Vector2(240, 90), [](engine::GameObject* b) {
        if (auto* widget = b->GetComponent<TLActivityButton>()) widget->OnClick();
    });
    auto* widget = button->gameObject()->AddComponent<TLActivityButton>();
    engine::Image* adIcon = PageBuilder::ImageAt(button->gameObject(), "AdIcon", Vector2(-80, 0), Vector2(50, 50));
    adIcon->SetSprite(engine::Resources::Load<engine::Sprite>("TLActivity/icon_ad"));
    // The icon lies on top of the button, so it is kept out of hit testing and takes no taps
    // itself.
    adIcon->SetRaycastTarget(false);
    widget->adIcon = engine::Ref<engine::Image>(adIcon);
    // Two captions share the button: this one stands to the right of the ad icon, the next one is
    // centred for the look without an icon. Look shows one and hides the other.
    widget->adTips = engine::Ref<engine::Text>(PageBuilder::Label(button->gameObject(), "AdTips", "COLLECT", Vector2(25, 0), Vector2(160, 80), 28));
    widget->buttonTips = engine::Ref<engine::Text>(PageBuilder::Label(button->gameObject(), "Tips", "COLLECT", Vector2(0, 0), Vector2(220, 80), 28));
    widget->green = engine::Resources::Load<engine::Sprite>("TLActivity/btn_green");
    widget->yellow = engine::Resources::Load<engine::Sprite>("TLActivity/btn_yellow");
    widget->grey = engine::Resources::Load<engine::Sprite>("TLActivity/btn_grey");
    widget->textNormal = engine::Color::white();
    widget->textRed = kTextRed;
    side.button = engine::Ref<TLActivityButton>(widget);
    return side;
}

}  // namespace

// ---------------------------------------------------------------- the template

engine::Template TLActivityUI::Template() {
    // The builder wires the references on the page component as it creates the objects. A field
    // left unset here stays an empty reference, which the refresh code skips in many places
    // instead of failing.
    return engine::Template(kTemplateName, [](engine::GameObject* root) {
        auto* page = root->AddComponent<TLActivityUI>();
        PageBuilder::Blocker(root, "", engine::Color(0, 0, 0, 0.6f));
        engine::GameObject* panel = PageBuilder::ImageAt(root, "Panel", Vector2(0, 0), Vector2(700, 1040))->gameObject();
        page->tag1 = engine::Ref<TLActivityTag>(BuildTag(panel, 1, Vector2(-200, 400), &TLActivityUI::OnClickTag1));
        page->tag2 = engine::Ref<TLActivityTag>(BuildTag(panel, 2, Vector2(0, 400), &TLActivityUI::OnClickTag2));
        page->tag3 = engine::Ref<TLActivityTag>(BuildTag(panel, 3, Vector2(200, 400), &TLActivityUI::OnClickTag3));
        page->title = engine::Ref<engine::GameObject>(
            PageBuilder::Label(panel, "Title", "tlActivityTitle", Vector2(0, 300), Vector2(560, 60), 34)->gameObject());
        page->close = engine::Ref<engine::Button>(
            PageBuilder::ButtonAt(panel, "Close", Vector2(310, 480), Vector2(70, 70), [](engine::GameObject* b) {
                if (auto* self = PageFrom(b)) self->OnClickClose();
            }));
        page->selectTipsGO = Hint(panel, "SelectTips", Vector2(0, 250), Vector2(500, 40));
        // Sits exactly where SelectTips sits, so the two must not be visible together. Both
        // layouts hide the pair, and RefreshUI then shows at most one.
        page->selectTodayRewardTipsGO = Hint(panel, "SelectTodayRewardTips", Vector2(0, 250), Vector2(500, 40));
        engine::GameObject* cool = PageBuilder::Element(panel, "CoolDown", Vector2(0, -420), Vector2(500, 80))->gameObject();
        page->coolDownTips = engine::Ref<engine::GameObject>(cool);
        page->coolDownTip1 = engine::Ref<engine::Text>(PageBuilder::Label(cool, "Tip1", "limitedGet", Vector2(0, 20), Vector2(500, 36), 24));
        page->coolDownTip2 = engine::Ref<engine::Text>(PageBuilder::Label(cool, "Tip2", "", Vector2(0, -20), Vector2(500, 36), 24));

        engine::GameObject* twin = PageBuilder::Element(panel, "Double", Vector2(0, -20), Vector2(660, 480))->gameObject();
        page->getRewardDouble = engine::Ref<engine::GameObject>(twin);
        page->left = BuildSide(twin, "Left", Vector2(-165, 0));
        page->right = BuildSide(twin, "Right", Vector2(165, 0));
        engine::GameObject* one = PageBuilder::Element(panel, "Single", Vector2(0, -20), Vector2(660, 480))->gameObject();
        page->getRewardSingle = engine::Ref<engine::GameObject>(one);
        page->single = BuildSide(one, "Reward", Vector2(0, 0));
        // This hint and the next are children of the one-reward panel, so they vanish with it.
        // That is why LayoutDouble need not hide them itself.
        page->selectedTipsGO = Hint(one, "SelectedTips", Vector2(0, -250), Vector2(500, 40));
        page->AllseletedTipsGO = Hint(one, "AllSelectedTips", Vector2(0, -250), Vector2(500, 40));

        page->PreSeletedTipsA = Hint(panel, "PreSelectedTipsA", Vector2(0, -300), Vector2(500, 40));
        // B and C stand side by side in the strip that A covers: A spans x from -250 to 250, B
        // from -250 to -50 and C from 50 to 250. A goes with the two-reward layout, B and C with
        // the one-reward layout.
        page->PreSeletedTipsB = Hint(panel, "PreSelectedTipsB", Vector2(-150, -300), Vector2(200, 40));
        engine::GameObject* c = PageBuilder::ImageAt(panel, "PreSelectedTipsC", Vector2(150, -300), Vector2(200, 40))->gameObject();
        page->PreSeletedTipsC = engine::Ref<engine::GameObject>(c);
        page->PreSeletedTipsText = engine::Ref<engine::Text>(PageBuilder::TextAt(c, "Text", Vector2(0, 0), Vector2(200, 40), 24));
        page->PreSeletedTipsD = Hint(panel, "PreSelectedTipsD", Vector2(0, -350), Vector2(500, 40));
    });
}

// ---------------------------------------------------------------- life

void TLActivityUI::SetSelfPopBoxType() { selfPopBoxType = EnumPopBoxType::tlactivity; }

// Listeners are added here and removed in OnDestroy, not on disable, so hiding the page does not
// unsubscribe it.
void TLActivityUI::Awake() {
    UIPopBoxBase::Awake();
    // The loop walks over copies of the references, so the index is found by comparing the
    // component with the page's own fields. SetIndex also writes the "day1" to "day3" caption on
    // tabs still in the normal state.
    for (const engine::Ref<TLActivityTag>& tag : {tag1, tag2, tag3})
        if (TLActivityTag* t = tag.get()) t->SetIndex(t == tag1.get() ? 1 : t == tag2.get() ? 2 : 3);
    if (EventManager* events = Events()) {
        events->UIRefreshTLActivityPage.AddListener(this, &TLActivityUI::RefreshUI);
        events->UIAfterGetRewardTLActivity.AddListener(this, &TLActivityUI::AfterGetRewardToResetDay);
        // Confirming an item simply closes the page, through the same path as the close button.
        events->TLActivityConfirmItem.AddListener(this, &TLActivityUI::OnClickClose);
        events->TLActivityGotoShop.AddListener(this, &TLActivityUI::OnGotoShop);
    }
}

void TLActivityUI::OnEnable() {
    UIPopBoxBase::OnEnable();
    // -1 means no shop visit is pending. Clearing it on every enable keeps a target from an
    // earlier showing from opening the shop when this one closes.
    lastDayRewardItemID = -1;
}

void TLActivityUI::Start() {
    TimeLimitedActivityManager* model = Model();
    if (!model) return;
    // Tab states come only from RefreshTags; RefreshUI changes just which tab is highlighted. Both
    // are needed for a complete first picture.
    RefreshTags();
    selectedDays = model->curOperationDay;
    RefreshUI();
}

// Besides stopping the timers, this finishes a trip to the shop: the shop opens only once this
// page is being disabled, with the item stored by OnGotoShop.
void TLActivityUI::OnDisable() {
    StopCountdown();
    UIPopBoxBase::OnDisable();
    if (lastDayRewardItemID < 0) return;
    const int item = lastDayRewardItemID;
    // The pending item is cleared before the event is raised, so a listener that causes another
    // disable cannot open the shop a second time.
    lastDayRewardItemID = -1;
    if (EventManager* events = Events()) events->UIOpenShopPage.Invoke(item);
}

void TLActivityUI::OnDestroy() {
    // Mirrors the list in Awake. A listener added there needs its removal here, or the event would
    // keep a pointer to a destroyed page.
    if (EventManager* events = Events()) {
        events->UIRefreshTLActivityPage.RemoveListener(this, &TLActivityUI::RefreshUI);
        events->UIAfterGetRewardTLActivity.RemoveListener(this, &TLActivityUI::AfterGetRewardToResetDay);
        events->TLActivityConfirmItem.RemoveListener(this, &TLActivityUI::OnClickClose);
        events->TLActivityGotoShop.RemoveListener(this, &TLActivityUI::OnGotoShop);
    }
}

// ---------------------------------------------------------------- actions

void TLActivityUI::OnClickClose() {
    // Only announces the wish to close; hiding the page is left to whoever handles the click
    // event.
    if (EventManager* events = Events()) events->UIClicked.Invoke(UIClickType::closeTLActivity);
}

void TLActivityUI::OnGotoShop(int lockID) {
    // The id is stored before closing because OnDisable reads it. 0 counts as a valid target
    // without a particular item; only negative values mean no visit.
    lastDayRewardItemID = lockID;
    OnClickClose();
}

void TLActivityUI::ShowDay(int day) {
    const TimeLimitedActivityManager* model = Model();
    // Days after the current one cannot be opened: with curOperationDay at 2, days 1 and 2 pass
    // and day 3 is ignored. Day 1 can be shown even when the current day is lower than 1.
    if (!model || day < 1 || (day > 1 && model->curOperationDay < day)) return;
    selectedDays = day;
    RefreshUI();
}

void TLActivityUI::RefreshTags() {
    const TimeLimitedActivityManager* model = Model();
    if (!model) return;
    int day = 1;
    for (const engine::Ref<TLActivityTag>& tag : {tag1, tag2, tag3}) {
        // GetDayState gives the tab's own state; the similarly named GetDaysState in RefreshUI
        // gives the state of the whole page for a day.
        if (TLActivityTag* t = tag.get()) t->SetState(model->GetDayState(day));
        ++day;
    }
}

// Returns to the current day after a reward and updates the tab states. The page body and the
// highlighted tab follow with the next RefreshUI.
void TLActivityUI::AfterGetRewardToResetDay() {
    const TimeLimitedActivityManager* model = Model();
    if (!model) return;
    selectedDays = model->curOperationDay;
    RefreshTags();
}

// ---------------------------------------------------------------- the refresh

void TLActivityUI::RefreshUI() {
    TimeLimitedActivityManager* model = Model();
    if (!model) return;
    if (selectedDays >= 1 && selectedDays <= TimeLimitedActivityManager::kDays) {
        int day = 1;
        for (const engine::Ref<TLActivityTag>& tag : {tag1, tag2, tag3}) {
            if (TLActivityTag* t = tag.get()) {
                // The field is set directly and RefreshTagUI called once, with the same effect as
                // SetSelected.
                t->isSelected = day == selectedDays;
                t->RefreshTagUI();
            }
            ++day;
        }
    }
    curPageState = model->GetDaysState(selectedDays);
    const DebugConfig* debug = DebugConfig::instance.get().get();
    if (debug && !debug->CloseDebug && debug->IsDebugTLActivity)
        if (DebugInfo* overlay = DebugInfo::Live()) overlay->Write(11, "当前页面状态", ToString(curPageState));
    using S = EnumTLActivityPageState;
    // A chosen skin bought elsewhere meanwhile: the day is open to choose again.
    if (curPageState == S::SingleGet && model->IsRewardDuplicateInDaySelected(selectedDays)) {
        // The reset changes what the manager reports for the day, so the state is read again
        // before the switch; the old value would still draw the one-reward layout.
        model->ResetSelected(selectedDays);
        curPageState = model->GetDaysState(selectedDays);
    }
    // Each case first runs a layout, which clears hints left by the previous state, then shows its
    // own. Each one also starts or stops the countdown, so no timer survives from the state
    // before.
    switch (curPageState) {
        case S::doubleGet:
            LayoutDouble(*model);
            Show(title, true);
            Show(selectTodayRewardTipsGO, true);
            StartCountdown("CoolDownGet");
            break;
        case S::SingleGet:
            LayoutSingle(*model);
            StartCountdown("CoolDownGet");
            break;
        case S::preSelect:
            LayoutDouble(*model);
            Show(selectTipsGO, true);
            Show(PreSeletedTipsA, true);
            StopCountdown();
            break;
        case S::singleSelect:
            // The reward is chosen but its day has not begun, so the timer counts down to the
            // start of the day instead of its end.
            LayoutSingle(*model);
            StartCountdown("CoolDownLimit");
            break;
        case S::miss:
            LayoutDouble(*model);
            Show(selectTipsGO, true);
            StopCountdown();
            break;
        case S::got:
            LayoutSingle(*model);
            Show(selectedTipsGO, true);
            StopCountdown();
            break;
        case S::allGot:
            LayoutSingle(*model);
            Show(AllseletedTipsGO, true);
            StopCountdown();
            break;
    }
}

namespace {

// The get look for `need` ads still to watch; the same rule decides whether the click plays an ad.
void GetLook(TLActivityButton& button, const TLActivityRewardInfo& view, int need) {
    // No ads needed gives the plain collect button, exactly one gives the ad icon with the collect
    // caption, and two or more give the ad icon with a count.
    if (need <= 0)
        button.SetNormalState(B::get);
    else if (need == 1)
        button.SetADStateWithOneTimes();
    else
        button.SetADStateWithMultiTimes(std::to_string(view.curLookADTimes) + "/" + std::to_string(need));
}

}  // namespace

void TLActivityUI::LayoutDouble(const TimeLimitedActivityManager& model) {
    for (const engine::Ref<engine::GameObject>& go : {title, selectTodayRewardTipsGO, selectTipsGO, getRewardSingle})
        Show(go, false);
    Show(getRewardDouble, true);
    for (const engine::Ref<engine::GameObject>& go : {PreSeletedTipsA, PreSeletedTipsB, PreSeletedTipsC, PreSeletedTipsD})
        Show(go, false);
    // Fill has to come before the loop below, because the loop reads the state from the copy Fill
    // puts into each button.
    Fill(left, model.GetTLActivityRewardInfoLeft(selectedDays));
    Fill(right, model.GetTLActivityRewardInfoRight(selectedDays));
    for (Side* side : {&left, &right}) {
        TLActivityButton* button = side->button.get();
        if (!button) continue;
        // Only a collectable reward can depend on ads. The other states, such as choose or missed,
        // map straight to a fixed caption.
        if (button->rewardInfo.buttonState == B::get)
            GetLook(*button, button->rewardInfo, button->rewardInfo.AdsNeeded());
        else
            button->SetNormalState(button->rewardInfo.buttonState);
    }
}

void TLActivityUI::LayoutSingle(const TimeLimitedActivityManager& model) {
    for (const engine::Ref<engine::GameObject>& go : {title, selectTodayRewardTipsGO, selectTipsGO, getRewardDouble,
                                                      AllseletedTipsGO, selectedTipsGO, PreSeletedTipsA,
                                                      PreSeletedTipsB, PreSeletedTipsC, PreSeletedTipsD})
        Show(go, false);
    Show(getRewardSingle, true);
    const std::optional<TLActivityRewardInfo> view = model.GetTLActivityRewardInfo(selectedDays);
    TLActivityButton* button = single.button.get();
    // Without a reward for the day the panel is shown but keeps its earlier contents, as nothing
    // is filled in.
    if (!view || !button) return;
    Fill(single, *view);
    // A reward chosen in advance that cannot be collected yet gets hint D. Once it can be
    // collected, hints B and C take over, and only when the reward has ads to watch.
    if (view->buttonState != B::get) {
        if (view->IsPreSelected) Show(PreSeletedTipsD, true);
        button->SetNormalState(view->buttonState);
        return;
    }
    GetLook(*button, *view, view->AdsNeeded());
    if (view->IsPreSelected && view->MaxLookADTimes >= 1) {
        Show(PreSeletedTipsB, true);
        Show(PreSeletedTipsC, true);
        ShowPlain(PreSeletedTipsText.get(), "0/" + std::to_string(view->MaxLookADTimes));
    }
}

// Writes one reward into a column and its button. The colour and caption of the button are not set
// here; the layouts do that afterwards.
void TLActivityUI::Fill(Side& side, const TLActivityRewardInfo& view) {
    ShowTerm(side.name.get(), view.name);
    TLActivityButton* button = side.button.get();
    if (button) button->rewardInfo = view;
    const bool item = view.IsItem();
    Show(side.itemGO, item);
    Show(side.diamondGO, !item);
    if (item) {
        GameData* data = GameData::Instance();
        // rewardArgs has two meanings: the item's id for an item, the number of diamonds
        // otherwise. If the game data is not available, the icon keeps its previous sprite.
        if (engine::Image* icon = side.itemIcon.get(); icon && data) icon->SetSprite(data->GetBikeRiderIconById(view.rewardArgs));
    } else if (engine::Text* amount = side.diamondAmount.get()) {
        amount->SetText(std::to_string(view.rewardArgs));
    }
    if (button) {
        engine::GameObject* diamond = side.diamondGO.get();
        // The diamond's transform is passed even when an item is shown; OnClick hands it to the
        // manager along with the reward id. A missing diamond gives an empty reference.
        button->rewardTransform = engine::Ref<engine::Transform>(diamond ? diamond->transform() : nullptr);
    }
}

// ---------------------------------------------------------------- countdowns

void TLActivityUI::StartCountdown(const char* which) {
    // Both timers write to the same two texts, so both are cancelled before one starts. This also
    // keeps repeated refreshes from stacking several timers of the same name.
    CancelInvoke("CoolDownGet");
    CancelInvoke("CoolDownLimit");
    Show(coolDownTips, true);
    // The name must match a method that can be invoked by name, CoolDownGet or CoolDownLimit. The
    // zero delay fills the texts without waiting for the first full second.
    InvokeRepeating(which, 0.0f, 1.0f);
}

void TLActivityUI::StopCountdown() {
    Show(coolDownTips, false);
    CancelInvoke("CoolDownGet");
    CancelInvoke("CoolDownLimit");
}

void TLActivityUI::CoolDownGet() {
    const TimeLimitedActivityManager* model = Model();
    if (!model) return;
    // Time left until the current day ends, 24 hours after its start. If it began at 10:00 and it
    // is now 16:00, the text reads "18:00:00".
    const engine::TimeSpan span =
        model->GetCurDayStartDatetime() + engine::TimeSpan::FromDays(1) - engine::Time::clock().Now();
    ShowTerm(coolDownTip1.get(), "limitedGet");
    ShowPlain(coolDownTip2.get(), Countdown(span));
}

void TLActivityUI::CoolDownLimit() {
    const TimeLimitedActivityManager* model = Model();
    if (!model) return;
    // Here the start still lies ahead, so the span runs from now to it. The lines swap roles
    // compared with CoolDownGet: the time goes first and the term below it.
    const engine::TimeSpan span = model->GetCurDayStartDatetime() - engine::Time::clock().Now();
    ShowPlain(coolDownTip1.get(), Countdown(span));
    ShowTerm(coolDownTip2.get(), "timeTillReward");
}

// ---------------------------------------------------------------- the tab

void TLActivityTag::SetState(TLActivityTagState state) {
    tagState = state;
    // Only got and missed replace the caption. Other states keep the day caption that SetIndex
    // wrote, so a tab that was done does not regain it through this method.
    if (state == TLActivityTagState::got) ShowTerm(tagText.get(), "done");
    if (state == TLActivityTagState::miss) ShowTerm(tagText.get(), "missed");
    RefreshTagUI();
}

void TLActivityTag::SetIndex(int days) {
    index = days;
    if (tagState == TLActivityTagState::normal) ShowTerm(tagText.get(), "day" + std::to_string(days));
}

void TLActivityTag::SetSelected(bool value) {
    isSelected = value;
    RefreshTagUI();
}

void TLActivityTag::RefreshTagUI() {
    // Being selected changes only the size of the tab. The colours below follow tagState alone,
    // and the selected colour is used for a state other than normal, missed or got.
    if (auto* rect = gameObject()->GetComponent<engine::RectTransform>()) rect->SetSizeDelta(isSelected ? selectedSize : defaultSize);
    const bool dark = tagState == TLActivityTagState::normal || tagState == TLActivityTagState::miss;
    const engine::Color& back = tagState == TLActivityTagState::normal ? normal
                                : tagState == TLActivityTagState::miss ? miss
                                : tagState == TLActivityTagState::got  ? got
                                                                       : selected;
    if (engine::Image* image = bg.get()) image->SetColor(back);
    if (engine::Text* text = tagText.get()) text->SetColor(dark ? textMissOrNormal : textGotOrSelect);
}

// ---------------------------------------------------------------- the reward button

void TLActivityButton::Look(const engine::SpritePtr& sprite, bool ad) {
    // Switches icon, ad caption and plain caption together, so the button never shows both
    // captions at once. The caption's wording is set by the caller afterwards.
    if (auto* image = gameObject()->GetComponent<engine::Image>()) image->SetSprite(sprite);
    Show(adIcon, ad);
    Show(adTips, ad);
    Show(buttonTips, !ad);
}

void TLActivityButton::SetNormalState(EnumTLACtivityButtonState state) {
    struct Plain {
        const char* term;
        bool grey;
    };
    auto plain = [state]() -> Plain {
        switch (state) {
            case B::get:
                return {"COLLECT", false};
            case B::preSelect:
                return {"ORDER", false};
            case B::select:
                return {"choose", false};
            case B::miss:
                // The two grey looks, missed and duplicated, are the states in which OnClick does
                // nothing. The button itself is not disabled, so both places must agree.
                return {"missed", true};
            case B::comfirm:
                return {"confirm", false};
            case B::gotoShop:
                return {"check", false};
            case B::duplicated:
                return {"duplicatedItem", true};
        }
        // Reached only for a value outside the listed states; it falls back to the collect look.
        return {"COLLECT", false};
    }();
    Look(plain.grey ? grey : green, false);
    ShowTerm(buttonTips.get(), plain.term);
}

void TLActivityButton::SetADStateWithOneTimes() {
    Look(yellow, true);
    ShowTerm(adTips.get(), "COLLECT");
    // The colour is set each time because the count look paints the same text red.
    if (engine::Text* text = adTips.get()) text->SetColor(textNormal);
}

void TLActivityButton::SetADStateWithMultiTimes(const std::string& text) {
    Look(yellow, true);
    ShowPlain(adTips.get(), text);
    if (engine::Text* tips = adTips.get()) tips->SetColor(textRed);
}

void TLActivityButton::SetIconTranform(engine::Transform* transform) {
    rewardTransform = engine::Ref<engine::Transform>(transform);
}

// Acts on the copy in rewardInfo, not on the manager's present state, so the button must be filled
// again whenever the reward changes.
void TLActivityButton::OnClick() {
    TimeLimitedActivityManager* model = Model();
    if (!model) return;
    const int id = rewardInfo.rewardID;
    switch (rewardInfo.buttonState) {
        case B::get:
            // The look and the click follow one rule: an unlocked reward never plays an ad.
            if (rewardInfo.Unlocked())
                model->GetReward(id, rewardTransform.get());
            else
                model->LookAD(id, rewardTransform.get());
            break;
        case B::preSelect:
            // The flag is the only difference between the two choices: true for choosing ahead,
            // false for a normal choice.
            model->SelectReward(id, true);
            break;
        case B::select:
            model->SelectReward(id, false);
            break;
        case B::comfirm:
            // The page listens to this event itself and closes in response.
            if (EventManager* events = Events()) events->TLActivityConfirmItem.Invoke();
            break;
        case B::gotoShop:
            // A reward that is not an item sends 0, since its rewardArgs is an amount and would be
            // taken for an item id. The page still opens the shop for 0.
            if (EventManager* events = Events()) events->TLActivityGotoShop.Invoke(rewardInfo.IsItem() ? rewardInfo.rewardArgs : 0);
            break;
        case B::miss:
        case B::duplicated:
            break;
    }
}

}  // namespace zandrove
