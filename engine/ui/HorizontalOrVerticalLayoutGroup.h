#pragma once
// A row or a column of children, `spacing` apart. With childControlWidth/Height the group sizes
// its children (between their minimum and preferred sizes, plus a share of the surplus for the
// flexible ones); without, it only places them at their own sizes. childForceExpand makes every
// child flexible, so the children spread over the whole area.

#include <vector>

#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  public:
    float spacing() const { return spacing_; }
    void SetSpacing(float spacing);
    bool childForceExpandWidth() const { return forceExpand_[0]; }
    bool childForceExpandHeight() const { return forceExpand_[1]; }
    void SetChildForceExpandWidth(bool value) { SetFlag(forceExpand_[0], value); }
    void SetChildForceExpandHeight(bool value) { SetFlag(forceExpand_[1], value); }
    bool childControlWidth() const { return control_[0]; }
    bool childControlHeight() const { return control_[1]; }
    void SetChildControlWidth(bool value) { SetFlag(control_[0], value); }
    void SetChildControlHeight(bool value) { SetFlag(control_[1], value); }
    // Child scale counts in the sizes and positions.
    bool childScaleWidth() const { return scale_[0]; }
    bool childScaleHeight() const { return scale_[1]; }
    void SetChildScaleWidth(bool value) { SetFlag(scale_[0], value); }
    void SetChildScaleHeight(bool value) { SetFlag(scale_[1], value); }
    bool reverseArrangement() const { return reverse_; }
    void SetReverseArrangement(bool value) { SetFlag(reverse_, value); }

  protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

  private:
    void SetFlag(bool& flag, bool value);
    void GetChildSizes(const RectTransform* child, int axis, float& min, float& preferred,
                       float& flexible) const;
    RectTransform* ChildAt(size_t i) const {
        return reverse_ ? rectChildren_[rectChildren_.size() - 1 - i] : rectChildren_[i];
    }

    struct ChildSize {
        float min, preferred, flexible;
    };
    // The children's sizes along the axis, measured by CalcAlongAxis for SetChildrenAlongAxis.
    std::vector<ChildSize> sizes_[2];

    float spacing_ = 0.0f;
    bool forceExpand_[2] = {true, true};
    bool control_[2] = {true, true};
    bool scale_[2] = {false, false};
    bool reverse_ = false;
};

}  // namespace engine
