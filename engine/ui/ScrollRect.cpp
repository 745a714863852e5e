/*
 * Moves the content through its anchored position and measures edges in the view's local space.
 * Drag events place the content directly; LateUpdate springs it back, lets it coast or clamps it
 * while no drag is active, then reports changes. Both rely on viewBounds_ and contentBounds_,
 * which UpdateBounds must refresh after a move or resize, and on CalculateOffset, which tells how
 * far the content must shift to close a gap at an edge.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutSystem.h"

namespace engine {

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport_.get()) return v;
    return rectTransform();
}

void ScrollRect::OnEnable() {
    UpdateBounds();
    UpdatePrevData();
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = Vector2::zero();
}

void ScrollRect::EnsureLayout() const {
    RectTransform* c = content_.get();
    if (!c) return;
    // Bounds measured under a dirty canvas could be stale, so the content's layout is rebuilt
    // first, but only then.
    if (Canvas* canvas = c->rootCanvas(); canvas && canvas->layoutDirty())
        world().Get<LayoutSystem>().ForceRebuild(c);
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    RectTransform* c = content_.get();
    RectTransform* view = viewRect();
    if (!c || !view) return {};
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    // Inverted infinities let the first corner set both ends. Using all four corners gives an
    // upright box even when the content is rotated against the view.
    Bounds b{Vector2(Mathf::Infinity, Mathf::Infinity),
             Vector2(Mathf::NegativeInfinity, Mathf::NegativeInfinity)};
    for (const Vector3& w : corners) {
        Vector3 p = view->InverseTransformPoint(w);
        b.min = Vector2::Min(b.min, Vector2(p.x, p.y));
        b.max = Vector2::Max(b.max, Vector2(p.x, p.y));
    }
    return b;
}

void ScrollRect::UpdateBounds() {
    RectTransform* view = viewRect();
    if (!view) return;
    Rect vr = view->rect();
    viewBounds_ = Bounds{vr.min(), vr.max()};
    contentBounds_ = ContentBounds();
    RectTransform* c = content_.get();
    if (!c) return;
    // Content smaller than the view counts as the view's size, placed by its pivot.
    Vector2 size = contentBounds_.size();
    Vector2 center = contentBounds_.center();
    Vector2 excess = viewBounds_.size() - size;
    Vector2 pivot = c->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        if (excess[axis] > 0.0f) {
            // The padding goes to the side away from the pivot: in a view 100 wide, content at
            // 0..60 with pivot 0 has its centre moved from 30 to 50, so its bounds become 0..100.
            center[axis] -= excess[axis] * (pivot[axis] - 0.5f);
            size[axis] = viewBounds_.size()[axis];
        }
    }
    contentBounds_.min = center - size * 0.5f;
    contentBounds_.max = center + size * 0.5f;
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType_ == MovementType::Unrestricted) return offset;
    Vector2 min = contentBounds_.min;
    Vector2 max = contentBounds_.max;
    if (horizontal_) {
        min.x += delta.x;
        max.x += delta.x;
        float maxOffset = viewBounds_.max.x - max.x;
        float minOffset = viewBounds_.min.x - min.x;
        // A gap at the low edge gives a negative offset, one at the high edge a positive offset.
        // The left edge is tested first here and the top edge first below, so those win if both
        // sides have gaps.
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (vertical_) {
        min.y += delta.y;
        max.y += delta.y;
        float maxOffset = viewBounds_.max.y - max.y;
        float minOffset = viewBounds_.min.y - min.y;
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content_.get();
    if (!c) return;
    if (!horizontal_) position.x = c->anchoredPosition().x;
    if (!vertical_) position.y = c->anchoredPosition().y;
    if (position != c->anchoredPosition()) {
        c->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

float ScrollRect::RubberDelta(float overStretching, float viewSize) {
    // The result grows with the overshoot but stays below viewSize: 100 past the edge of a view of
    // 100 gives about 35.5.
    return (1.0f - (1.0f / ((Mathf::Abs(overStretching) * 0.55f / viewSize) + 1.0f))) * viewSize *
           Mathf::Sign(overStretching);
}

float ScrollRect::NormalizedPosition(int axis) const {
    const_cast<ScrollRect*>(this)->UpdateBounds();
    float contentSize = contentBounds_.size()[axis];
    float viewSize = viewBounds_.size()[axis];
    if (contentSize <= viewSize || Mathf::Approximately(contentSize, viewSize))
        return viewBounds_.min[axis] > contentBounds_.min[axis] ? 1.0f : 0.0f;
    // Content 300 long in a view of 100 hides 200; if it starts 50 before the view, the result is
    // 50 / 200 = 0.25.
    return (viewBounds_.min[axis] - contentBounds_.min[axis]) / (contentSize - viewSize);
}

void ScrollRect::SetNormalizedPosition(Vector2 v) {
    SetNormalizedPosition(v.x, 0);
    SetNormalizedPosition(v.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = content_.get();
    if (!c) return;
    EnsureLayout();
    UpdateBounds();
    float hidden = contentBounds_.size()[axis] - viewBounds_.size()[axis];
    // value is not clamped. With 200 hidden, 0.25 puts the content's start 50 before the view's;
    // the anchored position then shifts by the difference from the present start.
    float contentMin = viewBounds_.min[axis] - value * hidden;
    Vector2 anchored = c->anchoredPosition();
    float target = anchored[axis] + contentMin - contentBounds_.min[axis];
    if (Mathf::Abs(anchored[axis] - target) > 0.01f) {
        anchored[axis] = target;
        c->SetAnchoredPosition(anchored);
        velocity_[axis] = 0.0f;
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& /*eventData*/) { velocity_ = Vector2::zero(); }

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (!isActiveAndEnabled()) return;
    UpdateBounds();
    pointerStartLocalCursor_ = Vector2::zero();
    viewRect()->ScreenPointToLocal(eventData.position, pointerStartLocalCursor_);
    // Both starting points are kept so that OnDrag works from the total pointer travel, not from a
    // position that was already damped.
    if (RectTransform* c = content_.get()) contentStartPosition_ = c->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!dragging_ || !isActiveAndEnabled() || !content_) return;
    Vector2 local;
    if (!viewRect()->ScreenPointToLocal(eventData.position, local)) return;
    UpdateBounds();
    Vector2 position = contentStartPosition_ + (local - pointerStartLocalCursor_);
    Vector2 offset = CalculateOffset(position - content_->anchoredPosition());
    position += offset;
    if (movementType_ == MovementType::Elastic) {
        // Adding the offset put the position on the edge; subtracting the damped part lets it pass
        // the edge by that smaller distance.
        if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, viewBounds_.size().x);
        if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, viewBounds_.size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& /*eventData*/) { dragging_ = false; }

void ScrollRect::LateUpdate() {
    RectTransform* c = content_.get();
    if (!c) return;
    UpdateBounds();
    float dt = world().time().unscaledDeltaTime;
    Vector2 offset = CalculateOffset(Vector2::zero());
    if (!dragging_ && (offset != Vector2::zero() || velocity_ != Vector2::zero())) {
        Vector2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType_ == MovementType::Elastic && offset[axis] != 0.0f) {
                float speed = velocity_[axis];
                position[axis] =
                    Mathf::SmoothDamp(c->anchoredPosition()[axis], c->anchoredPosition()[axis] + offset[axis],
                                      speed, elasticity_, Mathf::Infinity, dt);
                if (Mathf::Abs(speed) < 1.0f) speed = 0.0f;
                velocity_[axis] = speed;
            } else if (inertia_) {
                // Raising the rate to dt makes the decay independent of the frame rate: at 0.135,
                // a velocity of 1000 becomes 135 after one second, however many frames that took.
                velocity_[axis] *= Mathf::Pow(decelerationRate_, dt);
                if (Mathf::Abs(velocity_[axis]) < 1.0f) velocity_[axis] = 0.0f;
                position[axis] += velocity_[axis] * dt;
            } else {
                velocity_[axis] = 0.0f;
            }
        }
        if (movementType_ == MovementType::Clamped) {
            // The offset is measured again for the proposed move, so coasting that would cross an
            // edge ends on it.
            offset = CalculateOffset(position - c->anchoredPosition());
            position += offset;
        }
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia_ && dt > 0.0f) {
        Vector2 newVelocity = (c->anchoredPosition() - prevPosition_) / dt;
        // The velocity follows the content's real movement since the last snapshot, smoothed: a
        // frame of 0.02 s blends in 20 percent. This must come before UpdatePrevData replaces
        // prevPosition_.
        velocity_ = Vector2::Lerp(velocity_, newVelocity, dt * 10.0f);
    }
    if (!(viewBounds_ == prevViewBounds_) || !(contentBounds_ == prevContentBounds_) ||
        c->anchoredPosition() != prevPosition_) {
        onValueChanged.Invoke(normalizedPosition());
        // Taken after the listeners run, so a move they make is part of the snapshot and is not
        // reported again next frame.
        UpdatePrevData();
    }
}

void ScrollRect::UpdatePrevData() {
    RectTransform* c = content_.get();
    prevPosition_ = c ? c->anchoredPosition() : Vector2::zero();
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
}

}  // namespace engine
