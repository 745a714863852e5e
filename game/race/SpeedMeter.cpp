/*
 * Turns the player's speed into a needle angle, a number and a glow on every frame. Start caches
 * the outlines and resting colours and makes the first scale; Update then remakes the scale on a
 * level change, before the needle uses it. Outside the playing state Update only rests the needle
 * and the text, so the wobble phase, the glow and the top speed stay as they were.
 */
#include "game/race/SpeedMeter.h"

#include <string>

#include "engine/log/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/race/GameManager.h"
#include "game/race/HudLook.h"
#include "game/race/PlayerController.h"

namespace zandrove {

namespace {

const engine::Color kMeterOrange(1.0f, 0.49803922f, 0.05490196f, 1.0f);

engine::Ref<engine::Outline> OutlineOf(const engine::Ref<engine::Text>& text) {
    return engine::Ref<engine::Outline>(text ? text->gameObject()->GetComponent<engine::Outline>() : nullptr);
}

}  // namespace

void SpeedMeter::Start() {
    oline = OutlineOf(text);
    oline1 = OutlineOf(text1);
    oline2 = OutlineOf(text2);
    if (text) blue = text->color();
    limit = 21.0f;
    orange = kMeterOrange;
    outLineCo = HudLook::kOutline;
    MakeScale();
}

void SpeedMeter::MakeScale() {
    const GameData* data = GameData::Instance();
    const GameConfig* config = GameConfig::instance.get().get();
    if (!data) return;
    const LevelUpEntity* row = data->GetLevelUpById(data->CurrentSpeedLevel);
    // A missing level row or config counts as 0, which ends in the no-speed branch below.
    const float m = (row ? row->speedEffect : 0.0f) * (config ? config->完美冲刺速度百分比 : 0.0f) *
                    (config ? config->加速buff冲刺加成 : 0.0f);
    // Stored before the check, so a level without a speed is not tried again on every frame by
    // Update.
    oldLevelID = data->CurrentSpeedLevel;
    // A level without a speed would put the whole scale at one point: keep the scale as it was.
    if (m <= 0.0f) {
        if (!warnedNoScale_)
            engine::Debug::LogWarning("SpeedMeter: speed level " + std::to_string(oldLevelID) +
                                      " has no speed; the scale stays as it was");
        warnedNoScale_ = true;
        return;
    }
    maxMultiple = m;
    // The top speed spans `limit` degrees: a top of 0.5 gives 42 degrees per unit and a label of
    // 100.
    unit = limit / maxMultiple;
    if (text1) text1->SetText(std::to_string(Kmh(maxMultiple)));
}

void SpeedMeter::ShowSpeed(int kmh) {
    // Without the text nothing is recorded as shown, so the number is still written once the text
    // is there.
    if (kmh == shownKmh_ || !text2) return;
    shownKmh_ = kmh;
    text2->SetText(kmh < 0 ? std::string("0") : std::to_string(kmh) + "KM/H");
}

void SpeedMeter::Update() {
    GameManager* session = GameManager::instance.get().get();
    if (!session || session->gameState != GameState::playing) {
        if (pin) HudLook::SetLocalZ(pin.get(), kRestAngle);
        // The resting "0" is its own text, told apart from a riding 0 km/h.
        ShowSpeed(-1);
        return;
    }
    GameData* data = GameData::Instance();
    if (data && data->CurrentSpeedLevel != oldLevelID) MakeScale();
    PlayerController* player = PlayerController::instance.get().get();
    const float v = player ? player->GetSpeed() : 0.0f;
    const float b = player ? player->baseSpeed : 0.0f;
    // At speed 0 this is -12.5, and the negation below puts the needle on its rest angle, so it
    // leaves from there without a jump. The cap applies before the wobble is added.
    const float a = engine::Mathf::Min(v * unit - kRestAngle, limit);
    if (pin) HudLook::SetLocalZ(pin.get(), v * engine::Mathf::Sin(osc) * 0.2f - a);
    ShowSpeed(Kmh(v));
    Glow(v, b);
    // The phase advances per frame and by the speed, so a faster ride makes the wobble quicker as
    // well as wider; at a standstill it is frozen.
    osc += v * 0.5f;
    if (data && v > 0.0f && v > data->playerSingleGameMaxSpeed) data->playerSingleGameMaxSpeed = v;
}

void SpeedMeter::Glow(float v, float b) {
    const float t = engine::Mathf::Clamp01((v - b * 1.06f) * 30.0f);
    PlayerController* player = PlayerController::instance.get().get();
    const bool burning = player && player->isBurning;
    if (burn) {
        burn->gameObject()->SetActive(burning);
        if (burning) burn->SetAlpha(t);
    }
    const engine::Color textColor = burning ? HudLook::Blend(blue, orange, t) : blue;
    const engine::Color lineColor = burning ? HudLook::Blend(outLineCo, HudLook::kGlowOutline, t) : outLineCo;
    // The current speed in text2 is left out and keeps its own colour.
    for (engine::Text* label : {text.get(), text1.get(), text3.get()})
        if (label) label->SetColor(textColor);
    for (engine::Outline* line : {oline.get(), oline1.get()})
        if (line) line->SetEffectColor(lineColor);
}

}  // namespace zandrove
