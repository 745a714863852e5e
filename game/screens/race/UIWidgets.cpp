/*
 * Drives two small UI behaviours through timed callbacks that are looked up by method name. The
 * mover loops because each finished tween schedules InfinityMove again. The bar funnels direct
 * updates and timed counts through UpdateData, so text, fill and colour stay in step, while
 * SetString bypasses it.
 */
#include "game/screens/race/UIWidgets.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Color.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace zandrove {

namespace {
constexpr float kTweenDelay = 0.1f;
constexpr float kTweenRate = 0.015f;
const engine::Color kFull(6.0f / 255.0f, 1.0f, 0.0f, 1.0f);
const engine::Color kFilling(1.0f, 198.0f / 255.0f, 0.0f, 1.0f);
}  // namespace

void UIAutoMoveEffect::InfinityMove() {
    transform()->SetLocalPosition(start);
    engine::Ref<UIAutoMoveEffect> self(this);
    engine::Tweens::LocalMove(transform(), end, moveTime).OnComplete([self] {
        // The pointer is checked again here because the tween ends long after the call that
        // started it.
        if (UIAutoMoveEffect* effect = self.get()) effect->Invoke("InfinityMove", effect->intervalTime);
    });
}

void UICompProcess::SetFill(float fraction) {
    if (engine::Image* fill = cover.get()) {
        const engine::Vector3 s = fill->transform()->localScale();
        fill->transform()->SetLocalScale(engine::Vector3(fraction, s.y, s.z));
    }
}

void UICompProcess::UpdateData(float cur, int maxValue) {
    // The text and colour use the truncated value but the fill uses the exact one: 3.9 of 4 shows
    // "3/4", fills 0.975 and stays amber.
    const int whole = static_cast<int>(std::trunc(cur));
    if (engine::Text* tips = Tips.get()) tips->SetText(std::to_string(whole) + "/" + std::to_string(maxValue));
    // An empty maximum shows an empty bar rather than dividing by zero.
    SetFill(maxValue != 0 ? cur / static_cast<float>(maxValue) : 0.0f);
    if (engine::Image* fill = cover.get()) fill->SetColor(whole == maxValue ? kFull : kFilling);
}

void UICompProcess::StartTweenData(float fromValue, float toValue, int maxValue, float updateTime) {
    from = fromValue;
    to = toValue;
    max = maxValue;
    updateTimeMS = static_cast<int>(updateTime * 1000.0f);
    // This also keeps UpdateTweenData from dividing by zero. A repeat left from an earlier count
    // cancels itself on its next tick, since accuTime is at least 0.
    if (updateTimeMS <= 0) {
        UpdateData(to, max);
        return;
    }
    CancelInvoke("UpdateTweenData");
    accuTime = 0;
    InvokeRepeating("UpdateTweenData", kTweenDelay, kTweenRate);
}

void UICompProcess::UpdateTweenData() {
    if (accuTime >= updateTimeMS) {
        CancelInvoke("UpdateTweenData");
        return;
    }
    const int frameMS = static_cast<int>(engine::Time::deltaTime() * 1000.0f);
    // The clamp makes the last step land exactly on `to`: with 500 ms in total, 496 + 16 becomes
    // 500, a ratio of 1.
    accuTime = std::min(accuTime + frameMS, updateTimeMS);
    UpdateData(from + (to - from) * static_cast<float>(accuTime) / static_cast<float>(updateTimeMS), max);
}

void UICompProcess::SetString(const std::string& tips) {
    if (engine::Text* label = Tips.get()) label->SetText(tips);
    SetFill(0.0f);
}

}  // namespace zandrove
