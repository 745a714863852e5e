/*
 * Drives the highlights of a menu button: two repeating timers for the light strip and the red
 * point's bounce, an endless pulse for the circle, and a show and hide pair that reports changes
 * to the EventManager. Awake and Start look at which parts are present, so a part assigned later
 * gets no effect. The tweens themselves sit in the static Bounce, Pulse and Sweep; Icon_tipsAnim
 * uses the first two as well.
 */
#include "game/screens/main_menu/MainUIButton.h"

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "game/core/EventManager.h"

namespace zandrove {

namespace {
constexpr float kBounceSeconds = 0.2f;
constexpr float kSweepSeconds = 0.8f;
constexpr float kPulseAlpha = 0.8f;

void Show(const engine::Ref<engine::Transform>& part, bool shown) {
    if (engine::Transform* t = part.get()) t->gameObject()->SetActive(shown);
}
}  // namespace

void MainUIButton::Awake() {
    if (maskLight) InvokeRepeating("MaskLightEffect", 0.0f, kLightRate);
    // The light sweeps at once, but the first bounce waits a full kTipsRate.
    if (tips) InvokeRepeating("TipsEffect", kTipsRate, kTipsRate);
}

void MainUIButton::Start() {
    if (tipsCircle) TipsCircleEffect();
}

void MainUIButton::MaskLightEffect() {
    if (gameObject()->activeInHierarchy()) Sweep(maskLight.get(), -110.0f, 110.0f);
}

void MainUIButton::TipsEffect() {
    if (gameObject()->activeInHierarchy())
        Bounce(tips.get(), engine::Vector3(0.5f, 0.5f, 0.0f), engine::Vector3(1.1f, 1.1f, 0.0f));
}

void MainUIButton::TipsCircleEffect() { Pulse(tipsCircle.get(), kCircleSeconds); }

void MainUIButton::ShowTipsEffect() {
    Show(tips, true);
    Show(tipsCircle, true);
    // The flag lets repeated calls through to the parts but raises the event once, until
    // HideTipsEffect clears it. It is set after the event, so a listener that reads it still sees
    // the old value.
    if (!isShowRedPointTips)
        if (EventManager* events = EventManager::Instance.get().get())
            events->UIShowRedPointTips.Invoke(redPointTipsType);
    isShowRedPointTips = true;
}

void MainUIButton::HideTipsEffect() {
    Show(tips, false);
    Show(tipsCircle, false);
    if (isShowRedPointTips)
        if (EventManager* events = EventManager::Instance.get().get())
            events->UIHideRedPointTips.Invoke(redPointTipsType);
    isShowRedPointTips = false;
}

void MainUIButton::Bounce(engine::Transform* element, const engine::Vector3& from, const engine::Vector3& to) {
    if (!element) return;
    element->SetLocalScale(from);
    // Two loops of 0.2 s make a bounce of 0.4 s.
    engine::Tweens::Scale(element, to, kBounceSeconds).SetLoops(2);
}

void MainUIButton::Pulse(engine::Transform* element, float seconds) {
    if (!element) return;
    auto* graphic = element->gameObject()->GetComponent<engine::Graphic>();
    engine::Sequence loop = engine::Tweens::Sequence(element);
    // The callback opens each round by resetting scale and alpha, so the loop starts again from
    // 0.5 and full alpha. The scale is then joined to the fade, so both run over the same seconds.
    loop.AppendCallback([element, graphic] {
        element->SetLocalScale(engine::Vector3(0.5f, 0.5f, 0.0f));
        if (graphic) graphic->SetColor(engine::Color(1, 1, 1, 1));
    });
    if (graphic) loop.Append(engine::Tweens::Fade(graphic, kPulseAlpha, seconds));
    loop.Join(engine::Tweens::Scale(element, engine::Vector3(1.1f, 1.1f, 0.0f), seconds));
    loop.SetLoops(-1);
}

void MainUIButton::Sweep(engine::Transform* light, float from, float to) {
    if (!light) return;
    const engine::Vector3 p = light->localPosition();
    // The previous sweep left the strip at its far end, so it jumps back to the start first.
    light->SetLocalPosition(engine::Vector3(from, p.y, 0.0f));
    engine::Tweens::LocalMoveX(light, to, kSweepSeconds);
}

}  // namespace zandrove
