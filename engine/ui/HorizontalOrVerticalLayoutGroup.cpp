/*
 * Measures and places children in one line, for both rows and columns. Measuring stores every
 * child's sizes per axis and reports the group's totals; placing reads both back, so an axis is
 * measured before it is placed. Along the line sizes add up with spacing between them, while
 * across it the largest child decides and each child is aligned by itself.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include "engine/ui/LayoutUtility.h"

namespace engine {

void HorizontalOrVerticalLayoutGroup::SetSpacing(float spacing) {
    if (spacing == spacing_) return;
    spacing_ = spacing;
    Changed();
}

// Takes the member by reference, and reports a change only when the value differs.
void HorizontalOrVerticalLayoutGroup::SetFlag(bool& flag, bool value) {
    if (flag == value) return;
    flag = value;
    Changed();
}

void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform* child, int axis, float& min,
                                                    float& preferred, float& flexible) const {
    // A child whose size is not controlled keeps its current size as both minimum and preferred.
    if (!control_[axis]) {
        min = child->sizeDelta()[axis];
        preferred = min;
        flexible = 0.0f;
    } else {
        LayoutUtility::GetSizes(child, axis, min, preferred, flexible);
    }
    // Forced expansion gives even a rigid child one share of the spare space.
    if (forceExpand_[axis]) flexible = Mathf::Max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    float combinedPadding = static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical());
    float totalMin = combinedPadding;
    float totalPreferred = combinedPadding;
    float totalFlexible = 0.0f;
    // True when this axis runs across the line: axis 0 of a vertical group or axis 1 of a
    // horizontal one.
    bool alongOtherAxis = isVertical ^ (axis == 1);
    std::vector<ChildSize>& sizes = sizes_[axis];
    sizes.resize(rectChildren_.size());
    for (size_t i = 0; i < rectChildren_.size(); ++i) {
        RectTransform* child = ChildAt(i);
        float min, preferred, flexible;
        GetChildSizes(child, axis, min, preferred, flexible);
        sizes[i] = {min, preferred, flexible};
        float s = scale_[axis] ? child->localScale()[axis] : 1.0f;
        if (alongOtherAxis) {
            totalMin = Mathf::Max(min * s + combinedPadding, totalMin);
            totalPreferred = Mathf::Max(preferred * s + combinedPadding, totalPreferred);
            totalFlexible = Mathf::Max(flexible, totalFlexible);
        } else {
            totalMin += min * s + spacing_;
            totalPreferred += preferred * s + spacing_;
            totalFlexible += flexible;
        }
    }
    // Every child added a spacing, so the last one is taken off: 50 and 70 with spacing 10 make
    // 140 - 10 = 130. An empty group added none.
    if (!alongOtherAxis && !rectChildren_.empty()) {
        totalMin -= spacing_;
        totalPreferred -= spacing_;
    }
    totalPreferred = Mathf::Max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    Rect r = rectTransform()->rect();
    float size = axis == 0 ? r.width : r.height;
    float alignment = GetAlignmentOnAxis(axis);
    bool alongOtherAxis = isVertical ^ (axis == 1);
    float combinedPadding = static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical());
    const std::vector<ChildSize>& sizes = sizes_[axis];
    // Stored sizes are matched to children by index, so with a different count each child is
    // measured again instead.
    bool measured = sizes.size() == rectChildren_.size();
    auto sizesOf = [&](size_t i, RectTransform* child, float& min, float& preferred, float& flexible) {
        if (measured) {
            min = sizes[i].min;
            preferred = sizes[i].preferred;
            flexible = sizes[i].flexible;
        } else {
            GetChildSizes(child, axis, min, preferred, flexible);
        }
    };

    if (alongOtherAxis) {
        float innerSize = size - combinedPadding;
        for (size_t i = 0; i < rectChildren_.size(); ++i) {
            RectTransform* child = ChildAt(i);
            float min, preferred, flexible;
            sizesOf(i, child, min, preferred, flexible);
            float s = scale_[axis] ? child->localScale()[axis] : 1.0f;
            // With 200 inside the padding, a rigid child of minimum 50 and preferred 80 gets 80,
            // and a flexible one fills the 200. With only 30 inside, both keep their minimum of
            // 50.
            float required = Mathf::Clamp(innerSize, min, flexible > 0.0f ? size : preferred);
            float start = GetStartOffset(axis, required * s);
            if (control_[axis]) {
                SetChildAlongAxis(child, axis, start, required, s);
            } else {
                // The child keeps its own size and is aligned within its cell: 60 in a cell of 100
                // at alignment 0.5 is shifted by 20.
                float offsetInCell = (required - child->sizeDelta()[axis]) * alignment;
                SetChildAlongAxis(child, axis, start + offsetInCell, s);
            }
        }
        return;
    }

    float pos = static_cast<float>(axis == 0 ? padding().left : padding().top);
    float itemFlexibleMultiplier = 0.0f;
    // Space beyond the preferred total either shifts the whole line by the alignment, when nothing
    // is flexible, or is shared out: 100 spare over a flexible total of 2 gives 50 per unit.
    float surplus = size - GetTotalPreferredSize(axis);
    if (surplus > 0.0f) {
        if (GetTotalFlexibleSize(axis) == 0.0f)
            pos = GetStartOffset(axis, GetTotalPreferredSize(axis) - combinedPadding);
        else if (GetTotalFlexibleSize(axis) > 0.0f)
            itemFlexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
    }
    float minMaxLerp = 0.0f;
    // Between the minimum and preferred totals all children grow by the same fraction: totals of
    // 100 and 300 in a size of 200 give 0.5. Below the minimum it stays 0, so children keep their
    // minimum and run past the end. Equal totals would divide by zero.
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
        minMaxLerp = Mathf::Clamp01((size - GetTotalMinSize(axis)) /
                                    (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
    for (size_t i = 0; i < rectChildren_.size(); ++i) {
        RectTransform* child = ChildAt(i);
        float min, preferred, flexible;
        sizesOf(i, child, min, preferred, flexible);
        float s = scale_[axis] ? child->localScale()[axis] : 1.0f;
        float childSize = Mathf::Lerp(min, preferred, minMaxLerp);
        childSize += flexible * itemFlexibleMultiplier;
        if (control_[axis]) {
            SetChildAlongAxis(child, axis, pos, childSize, s);
        } else {
            float offsetInCell = (childSize - child->sizeDelta()[axis]) * alignment;
            SetChildAlongAxis(child, axis, pos + offsetInCell, s);
        }
        // Advances by the scaled size, the same measure the totals were built from.
        pos += childSize * s + spacing_;
    }
}

}  // namespace engine
