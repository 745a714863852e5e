/*
 * Runs a popup's life as two scale tweens: enabling grows it from zero and then reports it opened,
 * closing shrinks it and then destroys it. Input is locked when a tween starts and handed back by
 * the step that follows it.
 */
#include "game/screens/UIPopBoxBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "game/core/EventManager.h"

namespace zandrove {

void UIPopBoxBase::AccessInput(bool access) {
    if (EventManager* hub = EventManager::Instance.get().get()) hub->UIAccessInput.Invoke(access);
}

void UIPopBoxBase::Awake() { SetSelfPopBoxType(); }

void UIPopBoxBase::ScaleTo(float end, engine::Ease ease, void (UIPopBoxBase::*then)()) {
    AccessInput(false);
    engine::Ref<UIPopBoxBase> self(this);
    // The tween can outlast the page, so the callback goes through a Ref and skips a page that is
    // gone.
    engine::Tweens::Scale(transform(), end, defaultAnimeTime).SetEase(ease).OnComplete([self, then] {
        if (UIPopBoxBase* page = self.get()) (page->*then)();
    });
}

void UIPopBoxBase::OnEnable() {
    transform()->SetLocalScale(engine::Vector3::zero());
    ScaleTo(1.0f, engine::Ease::OutBack, &UIPopBoxBase::OnPopBoxOpened);
}

void UIPopBoxBase::OnPopBoxOpened() {
    AccessInput(true);
    if (EventManager* hub = EventManager::Instance.get().get()) hub->UIPopBoxOpened.Invoke(selfPopBoxType);
}

void UIPopBoxBase::ClosePopBox() { ScaleTo(0.0f, engine::Ease::InBack, &UIPopBoxBase::DestroySelf); }

void UIPopBoxBase::OnDisable() {
    if (EventManager* hub = EventManager::Instance.get().get()) hub->UIPopBoxClosed.Invoke(selfPopBoxType);
}

void UIPopBoxBase::DestroySelf() {
    // Input is returned and the callback run while the page still exists.
    AccessInput(true);
    if (OnDestroyCallback) OnDestroyCallback();
    world().Destroy(gameObject());
}

}  // namespace zandrove
