/*
 * Runs a tips box's life as two scale tweens. OnEnable grows the box from zero and ends in the
 * opened report; CloseTipsBox shrinks it and ends in DestroySelf. The closed report comes from
 * OnDisable instead, so hiding a box raises it without any closing tween.
 */
#include "game/screens/hub/UITipsBoxBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "game/core/EventManager.h"

namespace zandrove {

std::string TipsBoxKindName(EnumTipsBoxType kind) {
    switch (kind) {
        case EnumTipsBoxType::none:
            return "none";
        case EnumTipsBoxType::unlockItem:
            return "unlockItem";
        case EnumTipsBoxType::gainItem:
            return "gainItem";
    }
    return std::to_string(static_cast<int>(kind));
}

void UITipsBoxBase::ScaleTo(float end, engine::Ease ease, void (UITipsBoxBase::*then)()) {
    // The tween can outlive the box, so it holds a Ref and checks it before the last step. Calling
    // through the member pointer still runs an override of OnTipsBoxOpened.
    engine::Ref<UITipsBoxBase> self(this);
    engine::Tweens::Scale(transform(), end, defaultAnimeTime).SetEase(ease).OnComplete([self, then] {
        if (UITipsBoxBase* box = self.get()) (box->*then)();
    });
}

void UITipsBoxBase::OnEnable() {
    transform()->SetLocalScale(engine::Vector3::zero());
    ScaleTo(1.0f, engine::Ease::OutBack, &UITipsBoxBase::OnTipsBoxOpened);
}

void UITipsBoxBase::OnTipsBoxOpened() {
    if (EventManager* hub = EventManager::Instance.get().get()) hub->UITipsBoxOpened.Invoke(selfTipsBoxType);
}

void UITipsBoxBase::CloseTipsBox() { ScaleTo(0.0f, engine::Ease::InBack, &UITipsBoxBase::DestroySelf); }

void UITipsBoxBase::OnDisable() {
    if (EventManager* hub = EventManager::Instance.get().get()) hub->UITipsBoxClosed.Invoke(selfTipsBoxType);
}

void UITipsBoxBase::DestroySelf() {
    // The callback comes first, while the box still exists.
    if (OnDestroyCallback) OnDestroyCallback();
    world().Destroy(gameObject());
}

}  // namespace zandrove
