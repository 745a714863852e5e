/*
 * Keeps an element's rect, local position and anchored values in step with each other and with the
 * parent's rect. Setters store their input and go through RectInputsChanged or
 * ApplyAnchoredPosition, which turn anchored values into a rect and a local position; changes made
 * to the transform itself arrive in OnPlacementChanged and are turned back into anchored values. A
 * changed rect is passed down to the children, and layout is asked for where a layout group or
 * fitter is concerned. The cached rect_ must be up to date before children are visited, since they
 * read it through ParentRect.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutSystem.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UiCloning.h"

namespace engine {

namespace {
// Exact comparison, without tolerance, so that even the smallest move or resize counts as a
// change.
bool SameExactly(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }
bool SameExactly(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool SameExactly(const Quaternion& a, const Quaternion& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
}  // namespace

RectTransform::~RectTransform() = default;

RectTransform* RectTransform::Ensure(GameObject* go) {
    if (!go) return nullptr;
    if (RectTransform* rt = Of(go->transform())) return rt;
    return go->AddComponent<RectTransform>();
}

void RectTransform::OnAttached() {
    // Every UI component brings a RectTransform, so this runs before any of them can be copied.
    RegisterUiCloning();
    // Fetched before the steps below can ask for layout, as MarkLayoutDirty does nothing while
    // this is null.
    layout_ = &world().Get<LayoutSystem>();
    lastParent_ = parent();
    rect_ = ComputeRect();
    DeriveAnchoredPosition();
    RememberPlacement();
    // Picks up UI components already on the object; RegisterPart ignores what it already holds, so
    // a repeat does no harm.
    for (const auto& c : gameObject()->components())
        if (auto* ui = dynamic_cast<UIBehaviour*>(c.get())) RegisterPart(ui);
    // Children that were already RectTransforms now hang under this transform, not the one it
    // replaced.
    for (Transform* child : children())
        if (RectTransform* rt = Of(child)) rt->lastParent_ = this;
    // Children could not read a rect from a plain Transform parent, so they measure themselves
    // again now that rect_ is set.
    CascadeToChildren();
    MarkLayoutDirty();
}

// The first component of a kind keeps its slot, while layoutElements takes each one once, in order
// of registration. The tests are not exclusive: one component can fill several places.
void RectTransform::RegisterPart(UIBehaviour* c) {
    if (auto* g = dynamic_cast<Graphic*>(c); g && !parts_.graphic) parts_.graphic = g;
    if (auto* cv = dynamic_cast<Canvas*>(c); cv && !parts_.canvas) parts_.canvas = cv;
    if (auto* cg = dynamic_cast<CanvasGroup*>(c); cg && !parts_.group) parts_.group = cg;
    if (auto* m = dynamic_cast<Mask*>(c); m && !parts_.mask) parts_.mask = m;
    if (auto* m = dynamic_cast<RectMask2D*>(c); m && !parts_.rectMask) parts_.rectMask = m;
    if (auto* lg = dynamic_cast<LayoutGroup*>(c); lg && !parts_.layoutGroup) parts_.layoutGroup = lg;
    if (auto* f = dynamic_cast<ContentSizeFitter*>(c); f && !parts_.fitter) parts_.fitter = f;
    if (auto* le = dynamic_cast<LayoutElement*>(c); le && !parts_.layoutElement) parts_.layoutElement = le;
    if (auto* e = dynamic_cast<ILayoutElement*>(c)) {
        if (std::find(parts_.layoutElements.begin(), parts_.layoutElements.end(), e) ==
            parts_.layoutElements.end())
            parts_.layoutElements.push_back(e);
    }
}

// Clears just the places that point at c. The component must still be whole when this is called,
// because the dynamic_cast finds the ILayoutElement side through its full type.
void RectTransform::UnregisterPart(UIBehaviour* c) {
    auto drop = [c](auto*& slot) {
        if (slot && static_cast<UIBehaviour*>(slot) == c) slot = nullptr;
    };
    drop(parts_.graphic);
    drop(parts_.canvas);
    drop(parts_.group);
    drop(parts_.mask);
    drop(parts_.rectMask);
    drop(parts_.layoutGroup);
    drop(parts_.fitter);
    drop(parts_.layoutElement);
    if (auto* e = dynamic_cast<ILayoutElement*>(c)) std::erase(parts_.layoutElements, e);
}

// ---------------------------------------------------------------- rect maths

Rect RectTransform::ParentRect() const {
    // With no parent, or a plain Transform as parent, the anchors work on a default Rect.
    const RectTransform* p = Of(parent());
    return p ? p->rect_ : Rect();
}

// The point in the parent's space from which anchoredPosition is measured; the pivot picks a place
// between the two anchors. For a parent from x -100 to 100, anchors 0 and 1 and pivot 0.25, ax is
// 0.25 and the reference x is -50.
Vector2 RectTransform::AnchorReference() const {
    Rect pr = ParentRect();
    float ax = Mathf::LerpUnclamped(anchorMin_.x, anchorMax_.x, pivot_.x);
    float ay = Mathf::LerpUnclamped(anchorMin_.y, anchorMax_.y, pivot_.y);
    return Vector2(pr.x + pr.width * ax, pr.y + pr.height * ay);
}

Rect RectTransform::ComputeRect() const {
    Rect pr = ParentRect();
    float w = pr.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x;
    float h = pr.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y;
    return Rect(-pivot_.x * w, -pivot_.y * h, w, h);
}

void RectTransform::ApplyAnchoredPosition() {
    Vector2 ref = AnchorReference();
    Vector3 lp = localPosition();
    float x = ref.x + anchoredPosition_.x;
    float y = ref.y + anchoredPosition_.y;
    if (lp.x == x && lp.y == y) return;
    lp.x = x;
    lp.y = y;
    // While this is set OnPlacementChanged returns at once, so our own move is not turned back
    // into an anchoredPosition_ with rounding in it. lastPosition_ is updated by hand for the same
    // reason.
    applying_ = true;
    SetLocalPosition(lp);
    applying_ = false;
    lastPosition_ = lp;
}

void RectTransform::DeriveAnchoredPosition() {
    Vector2 ref = AnchorReference();
    anchoredPosition_ = Vector2(localPosition().x - ref.x, localPosition().y - ref.y);
}

void RectTransform::CascadeToChildren() {
    for (Transform* child : children())
        if (RectTransform* rt = Of(child)) rt->ParentRectChanged();
}

// Goes down the tree only as far as rects change. When a parent grows from 200 to 300 wide, a
// child with anchors 0 and 1 and sizeDelta -20 goes from 180 to 280 and passes it on; a child with
// equal anchors keeps its rect, moves at most, and ends the walk there.
void RectTransform::ParentRectChanged() {
    Rect old = rect_;
    rect_ = ComputeRect();
    ApplyAnchoredPosition();
    if (rect_ != old) {
        CascadeToChildren();
        if ((rect_.width != old.width || rect_.height != old.height) && LayoutCaresAboutSize())
            MarkLayoutDirty();
    }
}

void RectTransform::RectInputsChanged(bool affectsLayout) {
    Rect old = rect_;
    rect_ = ComputeRect();
    ApplyAnchoredPosition();
    if (rect_ != old) CascadeToChildren();
    if (affectsLayout && LayoutCaresAboutSize()) MarkLayoutDirty();
}

// Size matters to layout when this element arranges or fits itself, or when its parent does; other
// elements change size without costing a layout pass.
bool RectTransform::LayoutCaresAboutSize() const {
    if (parts_.layoutGroup || parts_.fitter) return true;
    const RectTransform* p = Of(parent());
    return p && (p->parts_.layoutGroup || p->parts_.fitter);
}

void RectTransform::RememberPlacement() {
    lastPosition_ = localPosition();
    lastRotation_ = localRotation();
    lastScale_ = localScale();
}

// Tells a reparent, a move, a turn or scaling and a sibling reorder apart by comparing with the
// remembered values, so each path past the first check must refresh them.
void RectTransform::OnPlacementChanged() {
    if (applying_) return;
    if (parent() != lastParent_.get()) {
        // Read before lastParent_ is overwritten; null when the old parent is gone or is a plain
        // Transform.
        RectTransform* oldParent = Of(lastParent_.get());
        // Unchanged local values mean SetParent(p, false): the anchored values stay and the
        // local position follows the new parent. Otherwise the place on screen stays.
        bool keptLocal = SameExactly(localPosition(), lastPosition_) &&
                         SameExactly(localRotation(), lastRotation_) && SameExactly(localScale(), lastScale_);
        lastParent_ = parent();
        Rect old = rect_;
        rect_ = ComputeRect();
        if (keptLocal)
            ApplyAnchoredPosition();
        else
            DeriveAnchoredPosition();
        RememberPlacement();
        if (rect_ != old) CascadeToChildren();
        // Both sides need a pass: the old parent lost a child and the new one gained it.
        if (oldParent) oldParent->MarkLayoutDirty();
        MarkLayoutDirty();
        return;
    }
    bool moved = !SameExactly(localPosition(), lastPosition_);
    bool turnedOrScaled =
        !SameExactly(localRotation(), lastRotation_) || !SameExactly(localScale(), lastScale_);
    RememberPlacement();
    // The rect does not depend on the position, so a move needs no new rect and no visit to the
    // children.
    if (moved) DeriveAnchoredPosition();
    if (!moved && !turnedOrScaled) {
        // Nothing of the placement changed: the element moved among its siblings.
        const RectTransform* p = Of(parent());
        if (p && p->parts_.layoutGroup) MarkLayoutDirty();
    }
}

// ---------------------------------------------------------------- setters

Vector2 RectTransform::offsetMin() const { return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_); }

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2::one() - pivot_);
}

void RectTransform::SetAnchorMin(Vector2 v) {
    anchorMin_ = v;
    RectInputsChanged(true);
}

void RectTransform::SetAnchorMax(Vector2 v) {
    anchorMax_ = v;
    RectInputsChanged(true);
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
    RectInputsChanged(true);
}

void RectTransform::SetPivot(Vector2 v) {
    pivot_ = v;
    RectInputsChanged(true);
}

// Position is no input of ComputeRect, so the rect stays and no layout is asked for.
void RectTransform::SetAnchoredPosition(Vector2 v) {
    anchoredPosition_ = v;
    ApplyAnchoredPosition();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    if (SameExactly(v, sizeDelta_)) return;
    sizeDelta_ = v;
    RectInputsChanged(true);
}

// Moves the lower-left corner and leaves the upper-right where it is. With size 100, pivot 0.5 and
// position 0, going from -50 to -30 makes offset 20, size 80 and position 10, and the far side
// stays at 10 + 40 = 50.
void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 offset = v - offsetMin();
    sizeDelta_ -= offset;
    anchoredPosition_ += Vector2::Scale(offset, Vector2::one() - pivot_);
    RectInputsChanged(true);
}

// The mirror case: growth goes to the upper-right, and the position shifts by the pivot's share so
// that offsetMin stays.
void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 offset = v - offsetMax();
    sizeDelta_ += offset;
    anchoredPosition_ += Vector2::Scale(offset, pivot_);
    RectInputsChanged(true);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = static_cast<int>(axis);
    Rect pr = ParentRect();
    float parentSize = i == 0 ? pr.width : pr.height;
    Vector2 sd = sizeDelta_;
    // Takes off what the anchors already give: size 150 in a parent 200 wide with anchors 0 and 1
    // needs sizeDelta -50.
    sd[i] = size - parentSize * (anchorMax_[i] - anchorMin_[i]);
    SetSizeDelta(sd);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool end = edge == Edge::Top || edge == Edge::Right;
    float anchor = end ? 1.0f : 0.0f;
    anchorMin_[axis] = anchor;
    anchorMax_[axis] = anchor;
    sizeDelta_[axis] = size;
    // Places the pivot so that the near edge ends up at the inset. For the right edge with inset
    // 10, size 100 and pivot 0.5 this is -10 - 50 = -60, which puts the right side at -10.
    anchoredPosition_[axis] = end ? -inset - size * (1.0f - pivot_[axis]) : inset + size * pivot_[axis];
    RectInputsChanged(true);
}

void RectTransform::SetDrivenPlacement(Vector2 anchorMin, Vector2 anchorMax, Vector2 sizeDelta,
                                       Vector2 anchoredPosition) {
    // A layout pass that arrives at the same values stops here; going on would mark the layout
    // dirty again with nothing changed.
    if (SameExactly(anchorMin, anchorMin_) && SameExactly(anchorMax, anchorMax_) &&
        SameExactly(sizeDelta, sizeDelta_) && SameExactly(anchoredPosition, anchoredPosition_))
        return;
    anchorMin_ = anchorMin;
    anchorMax_ = anchorMax;
    sizeDelta_ = sizeDelta;
    anchoredPosition_ = anchoredPosition;
    RectInputsChanged(true);
}

// ---------------------------------------------------------------- corners and points

void RectTransform::GetLocalCorners(Vector3 corners[4]) const {
    corners[0] = Vector3(rect_.xMin(), rect_.yMin(), 0.0f);
    corners[1] = Vector3(rect_.xMin(), rect_.yMax(), 0.0f);
    corners[2] = Vector3(rect_.xMax(), rect_.yMax(), 0.0f);
    corners[3] = Vector3(rect_.xMax(), rect_.yMin(), 0.0f);
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    GetLocalCorners(corners);
    for (int i = 0; i < 4; ++i) corners[i] = TransformPoint(corners[i]);
}

// Differs from position(), which is the pivot: with pivot (0, 0) and size 100 the centre lies at
// (50, 50) in local space.
Vector3 RectTransform::WorldCenter() const {
    Vector2 c = rect_.center();
    return TransformPoint(Vector3(c.x, c.y, 0.0f));
}

Vector2 RectTransform::CanvasCenter() const {
    Vector3 w = WorldCenter();
    Canvas* canvas = rootCanvas();
    const RectTransform* root = canvas ? canvas->rectTransform() : nullptr;
    Vector3 p = root ? root->InverseTransformPoint(w) : w;
    return Vector2(p.x, p.y);
}

// Solves c0 * x + c1 * y = (dx, dy) by Cramer's rule, where c0 and c1 are the element's axes as
// seen on screen. Unrotated at scale 2, a point 10 to the right of the pivot gives 10 * 2 / 4 = 5.
bool RectTransform::ScreenPointToLocal(Vector2 screenPoint, Vector2& local) const {
    Vector3 p = position();
    Quaternion r = rotation();
    Vector3 s = lossyScale();
    Vector3 c0 = r * Vector3(s.x, 0.0f, 0.0f);
    Vector3 c1 = r * Vector3(0.0f, s.y, 0.0f);
    float dx = screenPoint.x - p.x;
    float dy = screenPoint.y - p.y;
    float det = c0.x * c1.y - c1.x * c0.y;
    // The axes fall on one line, or a scale is zero, so no single point answers; local is left
    // untouched.
    if (Mathf::Abs(det) < 1e-12f) return false;
    local = Vector2((dx * c1.y - c1.x * dy) / det, (c0.x * dy - dx * c0.y) / det);
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    Vector2 local;
    return ScreenPointToLocal(screenPoint, local) && rect_.Contains(local);
}

// Walks all the way up and lets each enabled canvas replace the last, so the outermost wins;
// disabled ones are passed over.
Canvas* RectTransform::rootCanvas() const {
    Canvas* top = nullptr;
    for (const Transform* t = this; t; t = t->parent())
        if (const RectTransform* rt = Of(t); rt && rt->parts_.canvas && rt->parts_.canvas->enabled())
            top = rt->parts_.canvas;
    return top;
}

// Does nothing before OnAttached has set layout_.
void RectTransform::MarkLayoutDirty() {
    if (layout_) layout_->MarkDirty(this);
}

}  // namespace engine
