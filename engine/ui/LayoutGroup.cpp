/*
 * Gives the layout groups their shared work: registering with the LayoutSystem, gathering
 * children, and the arithmetic that turns offsets into anchored positions.
 * CalculateLayoutInputHorizontal fills rectChildren_ and has to run before anything that reads
 * that list. Derived groups store their totals with SetLayoutInputForAxis, and the ILayoutElement
 * getters report them to the parent.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/LayoutSystem.h"
#include "engine/ui/LayoutUtility.h"

namespace engine {

LayoutGroup::~LayoutGroup() {
    // The system holds raw pointers, so the group must leave its list before it dies. Without a
    // game object there is no world to ask.
    if (gameObject())
        if (auto* system = world().Find<LayoutSystem>()) system->RemoveGroup(this);
}

void LayoutGroup::OnAttached() {
    UIBehaviour::OnAttached();
    world().Get<LayoutSystem>();
}

void LayoutGroup::OnEnable() {
    world().Get<LayoutSystem>().AddGroup(this);
    Changed();
}

void LayoutGroup::OnDisable() {
    if (auto* system = world().Find<LayoutSystem>()) system->RemoveGroup(this);
    Changed();
}

void LayoutGroup::Changed() {
    if (RectTransform* rt = rectTransform()) rt->MarkLayoutDirty();
}

void LayoutGroup::SetPadding(const RectOffset& padding) {
    if (padding == padding_) return;
    padding_ = padding;
    Changed();
}

void LayoutGroup::SetChildAlignment(TextAnchor alignment) {
    if (alignment == childAlignment_) return;
    childAlignment_ = alignment;
    Changed();
}

uint64_t LayoutGroup::ChildSignature() const {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](uint64_t v) {
        h ^= v;
        h *= 1099511628211ull;
    };
    for (const Transform* child : transform()->children()) {
        mix(reinterpret_cast<uintptr_t>(child));
        // Uses activeSelf, so hiding an ancestor leaves the signature as it was. Mixing in
        // sequence makes the order of the children count.
        mix(child->gameObject()->activeSelf() ? 1u : 2u);
    }
    return h;
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    rectChildren_.clear();
    for (Transform* child : transform()->children()) {
        RectTransform* rect = RectTransform::Of(child);
        if (!rect || !rect->gameObject()->activeInHierarchy()) continue;
        if (LayoutUtility::IgnoresLayout(rect)) continue;
        rectChildren_.push_back(rect);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    totalMin_[axis] = totalMin;
    totalPreferred_[axis] = totalPreferred;
    totalFlexible_[axis] = totalFlexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    // Relies on TextAnchor running row by row, three to a row: value 5 gives 5 % 3 = 2, so 1.0
    // (right), and 5 / 3 = 1, so 0.5 (middle).
    int a = static_cast<int>(childAlignment_);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float requiredSpace = requiredSpaceWithoutPadding +
                          static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
    Rect r = rectTransform()->rect();
    float available = axis == 0 ? r.width : r.height;
    // Width 200, padding 10 on both sides and content 100 leave 80; centred, the start is 10 + 40
    // = 50. Content that is too large makes the surplus negative, so centred children overflow on
    // both sides.
    float surplus = available - requiredSpace;
    return static_cast<float>(axis == 0 ? padding_.left : padding_.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos, float scaleFactor) {
    Vector2 anchored = rect->anchoredPosition();
    Vector2 size = rect->sizeDelta();
    // Positions count down from the top while y grows upwards, hence the minus signs. With pos 20,
    // size 40, pivot 0.5 and scale 1, x becomes 40 and y becomes -40. The other axis keeps its
    // value.
    anchored[axis] = axis == 0 ? pos + size[axis] * rect->pivot()[axis] * scaleFactor
                               : -pos - size[axis] * (1.0f - rect->pivot()[axis]) * scaleFactor;
    rect->SetDrivenPlacement(Vector2::up(), Vector2::up(), size, anchored);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size, float scaleFactor) {
    Vector2 anchored = rect->anchoredPosition();
    Vector2 sizeDelta = rect->sizeDelta();
    sizeDelta[axis] = size;
    anchored[axis] = axis == 0 ? pos + size * rect->pivot()[axis] * scaleFactor
                               : -pos - size * (1.0f - rect->pivot()[axis]) * scaleFactor;
    rect->SetDrivenPlacement(Vector2::up(), Vector2::up(), sizeDelta, anchored);
}

}  // namespace engine
