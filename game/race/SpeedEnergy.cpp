/*
 * Redraws the gauge from one call, UpdateN2o, which works out the tier, the speed blend and the
 * two blended colours and leaves them in fields for Rings and Glow to paint. Awake takes the
 * text's own colour as the resting one and Start sets the hot colour and the outline, so both have
 * to run before the first update. Widgets that are not set are skipped.
 */
#include "game/race/SpeedEnergy.h"

#include <cmath>
#include <string>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "game/core/GameData.h"
#include "game/race/HudLook.h"
#include "game/race/PlayerController.h"
#include "platform/device/Device.h"

namespace zandrove {

namespace {

const engine::Color kGaugeOrange(1.0f, 0.8901961f, 0.047058824f, 1.0f);
// The back ring below the first tier: transparent (the channels as the widget stores them).
const engine::Color kNoRing(255.0f, 255.0f, 255.0f, 0.0f);
constexpr int kMaxTier = 100;

// An index outside the list gives a default colour, so a list shorter than three is never read
// past its end.
const engine::Color& Cycle(const std::vector<engine::Color>& list, int index) {
    static const engine::Color none;
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)] : none;
}

}  // namespace

void SpeedEnergy::Awake() {
    if (text) {
        oline = engine::Ref<engine::Outline>(text->gameObject()->GetComponent<engine::Outline>());
        blue = text->color();
    }
    if (mask) mask->SetFillAmount(0.0f);
    if (enengryArrow) enengryArrow->SetFillAmount(0.0f);
    // Below any real fuel value, so the first update draws even at 0 fuel.
    oldVal = -1.0f;
    // The arrow is left out on some older phones, except one model of them.
    const std::string& model = platform::Device::Current().deviceModel();
    if (enengryArrow) {
        if (model.find("iPhone7") != std::string::npos || model.find("iPhone8") != std::string::npos)
            enengryArrow->gameObject()->SetActive(false);
        // "iPhone8,4" also matches the "iPhone8" test above, so this has to come second to switch
        // the arrow back on.
        if (model.find("iPhone8,4") != std::string::npos) enengryArrow->gameObject()->SetActive(true);
    }
}

void SpeedEnergy::Start() {
    orange = kGaugeOrange;
    outLineCo = HudLook::kOutline;
}

void SpeedEnergy::UpdateN2o(float val) {
    if (val == oldVal) return;
    const int i = static_cast<int>(val);
    tier = i / 100;
    oldVal = val;
    Rings(i, val);

    PlayerController* player = PlayerController::instance.get().get();
    if (enengryArrow) {
        engine::Transform* arrow = enengryArrow->transform();
        const bool ground = !player || player->is_onground;
        engine::Vector3 scale = arrow->localScale();
        scale.x = ground ? 1.0f : -1.0f;
        arrow->SetLocalScale(scale);
        arrow->Rotate(engine::Vector3(0.0f, 0.0f, speed * 0.1f));
    }
    if (player) {
        sp = player->GetSpeed();
        bsp = player->baseSpeed;
    }
    // 0 up to 6% above the base speed, then full after another 1/30: with a base of 0.2 the blend
    // starts at 0.212 and ends near 0.245.
    rate = engine::Mathf::Clamp01((sp - bsp * 1.06f) * 30.0f);
    text_color = HudLook::Blend(blue, orange, rate);
    oline_color = HudLook::Blend(outLineCo, HudLook::kGlowOutline, rate);
    Glow();

    if (!text) return;
    if (tier < kMaxTier) {
        text->SetText("x" + std::to_string(tier));
        text->SetFontSize(35);
    } else {
        text->SetText("MAX");
        text->SetFontSize(25);
    }
}

void SpeedEnergy::Rings(int i, float val) {
    // Fuel 250 is tier 2: the ring takes colour 2 at half fill over a back ring in colour 1, the
    // tier just filled. At 300 the cycle is 0 again and the back ring wraps round to colour 2.
    const int cycle = tier % 3;
    if (bg) bg->SetColor(i < 100 ? kNoRing : Cycle(NosSpriteList, cycle == 0 ? 2 : cycle - 1));
    if (mask) {
        mask->SetColor(Cycle(NosSpriteList, cycle));
        mask->SetFillAmount(std::fmod(val, 100.0f) / 100.0f);
    }
}

void SpeedEnergy::Glow() {
    const GameData* data = GameData::Instance();
    if (!data || !data->isShowGameUI) return;
    PlayerController* player = PlayerController::instance.get().get();
    const bool burning = player && player->isBurning;
    if (bgBurn) {
        bgBurn->gameObject()->SetActive(burning);
        if (burning) bgBurn->SetAlpha(rate);
    }
    if (text) text->SetColor(burning ? text_color : blue);
    if (oline) oline->SetEffectColor(burning ? oline_color : outLineCo);
}

}  // namespace zandrove
