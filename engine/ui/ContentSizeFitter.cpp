/*
 * Resizes an element along each axis to its minimum or preferred content size. Setters and
 * enabling only mark the layout dirty; the size itself is written by FitAlongAxis when the layout
 * pass calls it.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutUtility.h"

namespace engine {

void ContentSizeFitter::SetHorizontalFit(FitMode mode) {
    if (mode == fit_[0]) return;
    fit_[0] = mode;
    Changed();
}

void ContentSizeFitter::SetVerticalFit(FitMode mode) {
    if (mode == fit_[1]) return;
    fit_[1] = mode;
    Changed();
}

void ContentSizeFitter::Changed() {
    if (RectTransform* rt = rectTransform()) rt->MarkLayoutDirty();
}

void ContentSizeFitter::FitAlongAxis(int axis) {
    RectTransform* rt = rectTransform();
    // An unconstrained axis keeps the size it has.
    if (!rt || fit_[axis] == FitMode::Unconstrained) return;
    float size = fit_[axis] == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis)
                                                : LayoutUtility::GetPreferredSize(rt, axis);
    rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical,
                                  size);
}

}  // namespace engine
