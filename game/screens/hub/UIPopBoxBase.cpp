#include "game/screens/hub/UIPopBoxBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "game/core/EventManager.h"

namespace zandrove {

std::string PopBoxKindName(EnumPopBoxType kind) {
    const std::string_view name = ToString(kind);
    return name.empty() ? std::to_string(static_cast<int>(kind)) : std::string(name);
}

void UIPopBoxBase::AccessInput(bool access) {
    if (EventManager* hub = EventManager::Instance.get().get()) hub->UIAccessInput.Invoke(access);
}

void UIPopBoxBase::Awake() { SetSelfPopBoxType(); }

void UIPopBoxBase::ScaleTo(float end, engine::Ease ease, void (UIPopBoxBase::*then)()) {
    // The lock lasts exactly as long as the tween: released as it completes, and also when the page
    // is destroyed or the tween killed mid-way (the lock counter is static and would keep every
    // touch blocked for good).
    engine::Ref<UIPopBoxBase> self(this);
    engine::Tweens::Scale(transform(), end, defaultAnimeTime)
        .SetEase(ease)
        .HoldLock([] { AccessInput(false); }, [] { AccessInput(true); })
        .OnComplete([self, then] {
            if (UIPopBoxBase* page = self.get()) (page->*then)();
        });
}

void UIPopBoxBase::OnEnable() {
    transform()->SetLocalScale(engine::Vector3::zero());
    ScaleTo(1.0f, engine::Ease::OutBack, &UIPopBoxBase::OnPopBoxOpened);
}

void UIPopBoxBase::OnPopBoxOpened() {
    // Input was unlocked as the scale-in ended, just before this step.
    if (EventManager* hub = EventManager::Instance.get().get()) hub->UIPopBoxOpened.Invoke(selfPopBoxType);
}

void UIPopBoxBase::ClosePopBox() { ScaleTo(0.0f, engine::Ease::InBack, &UIPopBoxBase::DestroySelf); }

void UIPopBoxBase::OnDisable() {
    if (EventManager* hub = EventManager::Instance.get().get()) hub->UIPopBoxClosed.Invoke(selfPopBoxType);
}

void UIPopBoxBase::DestroySelf() {
    // Input was unlocked as the scale-out ended (a lock is released exactly once).
    DestroySelfDirect();
}

void UIPopBoxBase::DestroySelfDirect() {
    if (OnDestroyCallback) OnDestroyCallback();
    world().Destroy(gameObject());
}

}  // namespace zandrove
