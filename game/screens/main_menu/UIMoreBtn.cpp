/*
 * Folding and unfolding are one size tween on the scroll content, run towards zero height or
 * towards the height of the scroll view. `curState` decides which way a click goes, while the
 * timer and the disabling of the button always fold. The red point runs apart from this: events
 * set one flag per owner, the flags drive a count, and the count drives the effect.
 */
#include "game/screens/main_menu/UIMoreBtn.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/EventManager.h"
#include "game/services/FEventSDK.h"

namespace zandrove {

namespace {

// The tween holds a `Ref` and checks it at each step, so content that goes away midway is skipped.
// With no content at the start, `then` does not run either.
void TweenSize(UIMoreBtn* owner, engine::RectTransform* content, engine::Vector2 end,
               std::function<void()> then = {}) {
    if (!content) return;
    engine::Ref<engine::RectTransform> target(content);
    auto tween = engine::Tweens::To(
        owner, [target] { return target ? target->sizeDelta() : engine::Vector2(); },
        [target](engine::Vector2 v) {
            if (engine::RectTransform* t = target.get()) t->SetSizeDelta(v);
        },
        end, UIMoreBtn::kFoldSeconds);
    if (then) tween.OnComplete(std::move(then));
}

}  // namespace

void UIMoreBtn::Awake() {
    MainUIButton::Awake();
    if (engine::RectTransform* content = scrollViewContent.get()) content->SetSizeDelta(engine::Vector2(0, 0));
    if (EventManager* events = EventManager::Instance.get().get()) {
        events->UIShowRedPointTips.AddListener(this, &UIMoreBtn::OnShowRedPointTips);
        events->UIHideRedPointTips.AddListener(this, &UIMoreBtn::OnHideRedPointTips);
    }
    if (engine::GameObject* list = parent.get()) list->SetActive(false);
}

void UIMoreBtn::Start() {
    MainUIButton::Start();
    // Listeners are attached in Awake, so the refresh after this hide takes in events counted
    // since then.
    HideTipsEffect();
    RefreshRedPoint();
}

void UIMoreBtn::OnDisable() {
    CancelInvoke("AutoSwitch");
    AutoSwitch();
}

bool* UIMoreBtn::FlagOf(EnumRedPointTipsType kind) {
    if (kind == EnumRedPointTipsType::sign) return &isSign;
    if (kind == EnumRedPointTipsType::activity) return &isActivity;
    return nullptr;
}

void UIMoreBtn::OnShowRedPointTips(EnumRedPointTipsType kind) {
    bool* flag = FlagOf(kind);
    if (!flag) return;
    // The flag makes repeats harmless to the count: sign twice and activity once give 2, and
    // hiding sign leaves 1, so the point stays.
    if (!*flag) {
        ++redPointTipsCount;
        *flag = true;
        RefreshRedPoint();
    }
}

void UIMoreBtn::OnHideRedPointTips(EnumRedPointTipsType kind) {
    bool* flag = FlagOf(kind);
    if (!flag) return;
    if (*flag) {
        --redPointTipsCount;
        *flag = false;
        RefreshRedPoint();
    }
}

void UIMoreBtn::RefreshRedPoint() {
    if (isShowRedPointTips && redPointTipsCount == 0)
        HideTipsEffect();
    else if (!isShowRedPointTips && redPointTipsCount > 0)
        ShowTipsEffect();
}

void UIMoreBtn::Fold() {
    // The list is deactivated only when the tween ends, or the shrinking would not be seen. State
    // and icon switch at once.
    engine::Ref<engine::GameObject> list = parent;
    TweenSize(this, scrollViewContent.get(), engine::Vector2(0, 0), [list] {
        if (engine::GameObject* go = list.get()) go->SetActive(false);
    });
    curState = EnumMoreBtnState::normal;
    if (engine::Image* picture = icon.get()) picture->SetSprite(normalIcon);
}

void UIMoreBtn::OnClick() {
    switch (curState) {
        case EnumMoreBtnState::more:
            Fold();
            // A timer left running would cut the next opening short: opened at 0 s, closed at 2
            // and reopened at 4, it would fold at 5.
            CancelInvoke("AutoSwitch");
            FEventSDK::LogClickEvent("collectClose");
            return;
        case EnumMoreBtnState::normal: {
            if (engine::GameObject* list = parent.get()) list->SetActive(true);
            if (engine::RectTransform* content = scrollViewContent.get())
                content->SetLocalPosition(engine::Vector3::zero());
            if (engine::Image* picture = icon.get()) picture->SetSprite(moreIcon);
            // Read at each opening, so a resized view is followed; without a view the content
            // stays at zero height.
            const float height = scrollView ? scrollView->rect().height : 0.0f;
            TweenSize(this, scrollViewContent.get(), engine::Vector2(0, height));
            // Invoke looks the method up by name, so the string must match the ZMETHOD entry in
            // the header.
            Invoke("AutoSwitch", autoSwitchInterval);
            curState = EnumMoreBtnState::more;
            FEventSDK::LogClickEvent("collectOpen");
            return;
        }
        case EnumMoreBtnState::none:
            return;
    }
}

void UIMoreBtn::AutoSwitch() { Fold(); }

}  // namespace zandrove
