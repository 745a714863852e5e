/*
 * Holds a clamped value and shows it by moving the anchors of the fill and the handle along one
 * axis. Pointer input becomes a 0..1 fraction and goes through SetNormalizedValue to Set, the one
 * place that stores the value and notifies listeners, so clamping, rounding and the change check
 * apply to it too.
 */
#include "engine/ui/Slider.h"

namespace engine {

float Slider::ClampValue(float v) const {
    float c = Mathf::Clamp(v, minValue_, maxValue_);
    return wholeNumbers_ ? Mathf::Round(c) : c;
}

float Slider::value() const { return wholeNumbers_ ? Mathf::Round(value_) : value_; }

void Slider::Set(float v, bool sendCallback) {
    float nv = ClampValue(v);
    if (nv == value_) return;
    value_ = nv;
    UpdateVisuals();
    if (sendCallback) onValueChanged.Invoke(nv);
}

void Slider::SetMinValue(float v) {
    if (v == minValue_) return;
    minValue_ = v;
    Set(value_, true);
    // Set returns early when the value still fits, but its place in the range has moved: 6 is at
    // 0.6 in 0..10 and at 0.5 in 2..10.
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    if (v == maxValue_) return;
    maxValue_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
    if (v == wholeNumbers_) return;
    wholeNumbers_ = v;
    Set(value_, true);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    if (Mathf::Approximately(minValue_, maxValue_)) return 0.0f;
    return Mathf::InverseLerp(minValue_, maxValue_, value());
}

void Slider::SetNormalizedValue(float v) { SetValue(Mathf::Lerp(minValue_, maxValue_, v)); }

void Slider::SetDirection(Direction d) {
    direction_ = d;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect) {
    fillRect_ = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    handleRect_ = rect;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    int a = axis();
    float n = normalizedValue();
    if (RectTransform* fill = fillRect_.get()) {
        Vector2 min = fill->anchorMin();
        Vector2 max = fill->anchorMax();
        if (reversed()) {
            // Reversed, the fill grows from the far end: at 0.25 it spans 0.75..1 and the handle
            // sits at 0.75. Anchors on the other axis are left as they were.
            min[a] = 1.0f - n;
            max[a] = 1.0f;
        } else {
            min[a] = 0.0f;
            max[a] = n;
        }
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = handleRect_.get()) {
        Vector2 min = handle->anchorMin();
        Vector2 max = handle->anchorMax();
        min[a] = max[a] = reversed() ? 1.0f - n : n;
        handle->SetAnchors(min, max);
    }
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
    // The area the handle or the fill moves in, else the slider itself.
    RectTransform* area = nullptr;
    if (RectTransform* h = handleRect_.get()) area = RectTransform::Of(h->parent());
    if (!area)
        if (RectTransform* f = fillRect_.get()) area = RectTransform::Of(f->parent());
    if (!area) area = rectTransform();
    Vector2 local;
    if (!area->ScreenPointToLocal(eventData.position, local)) return;
    Rect r = area->rect();
    int a = axis();
    float size = a == 0 ? r.width : r.height;
    if (size <= 0.0f) return;
    // Subtracting the rect's own start makes the position relative to its edge: in an area from
    // -50 to 50, a local x of -25 gives 25 / 100 = 0.25, or 0.75 when reversed.
    float t = Mathf::Clamp01(((a == 0 ? local.x - r.x : local.y - r.y)) / size);
    SetNormalizedValue(reversed() ? 1.0f - t : t);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    // The base call selects the control and marks it pressed; the value then jumps to the pointer
    // without waiting for a drag.
    Selectable::OnPointerDown(eventData);
    if (isActiveAndEnabled() && IsInteractable()) UpdateDrag(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (isActiveAndEnabled() && IsInteractable()) UpdateDrag(eventData);
}

}  // namespace engine
