/*
 * Gives small widgets their motion. Icon_tipsAnim borrows the pulse and bounce of MainUIButton and
 * runs them on its own timer, while BtnAnimation hooks pointer events and scales the button down
 * and up.
 */
#include "game/screens/main_menu/MenuWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/PointerEventData.h"
#include "game/screens/main_menu/MainUIButton.h"

namespace zandrove {

void Icon_tipsAnim::Start() {
    MainUIButton::Pulse(circle.get(), frequency);
    // Despite its name, frequency is a length in seconds: at 0.8 the circle pulses every 0.8 s and
    // the point bounces every 4 s. It is read here once, so later changes have no effect.
    InvokeRepeating("TipsEffect", frequency * 5.0f, frequency * 5.0f);
}

void Icon_tipsAnim::TipsEffect() {
    if (gameObject()->activeInHierarchy())
        MainUIButton::Bounce(tips.get(), engine::Vector3(0.5f, 0.5f, 0.0f), engine::Vector3(1.1f, 1.1f, 0.0f));
}

void BtnAnimation::Start() {
    btn = engine::Ref<engine::Button>(GetComponent<engine::Button>());
    auto* trigger = GetComponent<engine::EventTrigger>();
    // An existing trigger is reused, so entries other code has added stay in place.
    if (!trigger) trigger = gameObject()->AddComponent<engine::EventTrigger>();
    engine::Ref<BtnAnimation> self(this);
    trigger->AddEntry(engine::EventTriggerType::PointerDown, this, [self](engine::PointerEventData& e) {
        if (BtnAnimation* a = self.get()) a->ClickDown(e);
    });
    trigger->AddEntry(engine::EventTriggerType::PointerUp, this, [self](engine::PointerEventData& e) {
        if (BtnAnimation* a = self.get()) a->ClickUp(e);
    });
}

// A button hidden while pressed may get no pointer-up, so its full size is restored here.
void BtnAnimation::OnDisable() { transform()->SetLocalScale(engine::Vector3::one()); }

void BtnAnimation::ClickDown(engine::PointerEventData&) {
    // A disabled button does not react to the press.
    if (btn && btn->interactable()) engine::Tweens::Scale(transform(), kPressedScale, duration);
}

void BtnAnimation::ClickUp(engine::PointerEventData&) {
    if (btn && btn->interactable()) engine::Tweens::Scale(transform(), 1.0f, duration);
}

}  // namespace zandrove
