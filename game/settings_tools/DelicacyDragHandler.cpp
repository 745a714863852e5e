/*
 * Maps a knob's x position between two sibling marks to a sensitivity of 0..1, and that
 * sensitivity to a speed in GameConfig. Start measures the track before anything else uses left,
 * right and width. Dragging writes GameData directly, while release and OnSetValue also go through
 * PlaceKnob and ApplySteering, so the config write and the user-info log don't run on each drag
 * event.
 */
#include "game/settings_tools/DelicacyDragHandler.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/services/FEventSDK.h"

namespace zandrove {

namespace {

float SiblingX(engine::Transform* knob, const char* name) {
    engine::Transform* parent = knob->parent();
    engine::Transform* end = parent ? parent->Find(name) : nullptr;
    // A missing parent or mark counts as x 0; if both marks are missing, width becomes 0 and
    // HasTrack refuses the divisions.
    return end ? end->localPosition().x : 0.0f;
}

}  // namespace

float DelicacyDragHandler::SteeringFactor(float s) {
    const GameConfig* config = GameConfig::instance.get().get();
    if (!config) return 0.0f;
    // Linear between the two limits: with limits 2 and 6, s = 0.25 gives 2 + 0.25 * 4 = 3.
    return config->左右移动速度下限 + s * (config->左右移动速度上限 - config->左右移动速度下限);
}

void DelicacyDragHandler::Start() {
    left = SiblingX(transform(), "left");
    right = SiblingX(transform(), "right");
    width = right - left;
    const GameData* data = GameData::Instance();
    PlaceKnob(data ? data->Sensitivity : 0.5f);
}

// A track whose ends meet would divide by zero and store NaN as the sensitivity (and then as the
// steering factor): the value is kept and the template's fault said once per use.
bool DelicacyDragHandler::HasTrack() const {
    if (width > 0.0f) return true;
    engine::Debug::LogWarning("DelicacyDragHandler: the slider's track has no width; the sensitivity is kept");
    return false;
}

void DelicacyDragHandler::PlaceKnob(float s) {
    const engine::Vector3 at = transform()->localPosition();
    // Only multiplies by width, so it needs no HasTrack check: a zero width puts the knob at left.
    transform()->SetLocalPosition(engine::Vector3(left + s * width, at.y, 0.0f));
}

void DelicacyDragHandler::ShowCircle(int look) {
    engine::Transform* circle = transform()->Find("DelicacyCircle");
    auto* image = circle ? circle->gameObject()->GetComponent<engine::Image>() : nullptr;
    // The index isn't checked, so look must be 0 or 1.
    if (image) image->SetSprite(CircleSprite[static_cast<size_t>(look)]);
}

void DelicacyDragHandler::ApplySteering(float s) {
    if (GameConfig* config = GameConfig::instance.get().get()) config->左右移动速度 = SteeringFactor(s);
    FEventSDK::LogUserInfo("sensitivity", engine::ToString(s));
}

void DelicacyDragHandler::OnPointerDown(engine::PointerEventData&) {
    ShowCircle(0);
    transform()->SetLocalScale(engine::Vector3(1.5f, 1.5f, 0.0f));
}

void DelicacyDragHandler::OnDrag(engine::PointerEventData& eventData) {
    auto* parent = dynamic_cast<engine::RectTransform*>(transform()->parent());
    engine::Vector2 local;
    // The point is converted into the parent's space, the one in which left, right and the knob's
    // localPosition are measured.
    if (!parent || !parent->ScreenPointToLocal(eventData.position, local)) return;
    const float x = std::clamp(local.x, left, right);
    const engine::Vector3 at = transform()->localPosition();
    transform()->SetLocalPosition(engine::Vector3(x, at.y, 0.0f));
    if (!HasTrack()) return;
    if (GameData* data = GameData::Instance()) data->Sensitivity = std::fabs(x - left) / width;
}

void DelicacyDragHandler::OnPointerUp(engine::PointerEventData&) {
    ShowCircle(1);
    transform()->SetLocalScale(engine::Vector3::one());
    // Checked after the look and scale are restored, so the knob doesn't stay enlarged on a track
    // without width.
    if (!HasTrack()) return;
    float s = std::fabs(transform()->localPosition().x - left) / width;
    const float tenths = s * 10.0f;  // formed in single precision before the snap
    // With left -200 and width 400, a knob at 50 gives 0.625, then 6.25 tenths, rounded to 6: 0.6
    // is stored and the knob moves to 40.
    s = engine::Mathf::Round(tenths) / 10.0f;
    if (GameData* data = GameData::Instance()) data->Sensitivity = s;
    PlaceKnob(s);
    ApplySteering(s);
}

void DelicacyDragHandler::OnSetValue(float setValue) {
    GameData* data = GameData::Instance();
    if (!data) return;
    data->Sensitivity = std::clamp(data->Sensitivity + setValue, 0.0f, 1.0f);
    PlaceKnob(data->Sensitivity);
    ApplySteering(data->Sensitivity);
}

}  // namespace zandrove
