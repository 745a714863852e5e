#pragma once
// The base of the layout groups: it arranges the element's active children (those not taken out
// by a LayoutElement) inside its rect less the padding, aligned by childAlignment, and reports
// the sizes the arrangement needs to its own parent. Children are placed from the top-left
// corner: a driven child's anchors become (0, 1).
//
// Groups run in the layout pass at the end of the frame, only on canvases where something
// changed (see LayoutSystem).

#include <cstdint>
#include <vector>

#include "engine/ui/ILayoutElement.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
    friend bool operator==(const RectOffset&, const RectOffset&) = default;
};

class LayoutGroup : public UIBehaviour, public ILayoutElement {
  public:
    ~LayoutGroup() override;

    const RectOffset& padding() const { return padding_; }
    void SetPadding(const RectOffset& padding);
    TextAnchor childAlignment() const { return childAlignment_; }
    void SetChildAlignment(TextAnchor alignment);

    // ILayoutElement: what the arrangement needs, computed in the layout pass.
    float minWidth() const override { return totalMin_[0]; }
    float preferredWidth() const override { return totalPreferred_[0]; }
    float flexibleWidth() const override { return totalFlexible_[0]; }
    float minHeight() const override { return totalMin_[1]; }
    float preferredHeight() const override { return totalPreferred_[1]; }
    float flexibleHeight() const override { return totalFlexible_[1]; }
    bool IsLayoutActive() const override { return isActiveAndEnabled(); }
    // Collects the children that take part; derived groups then compute their horizontal sizes.
    void CalculateLayoutInputHorizontal() override;

    // Place the children along one axis (horizontal first, then vertical).
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;

    const std::vector<RectTransform*>& rectChildren() const { return rectChildren_; }
    // Changes when a child is added, removed, reordered, shown or hidden.
    uint64_t ChildSignature() const;
    uint64_t lastSignature = 0;

  protected:
    void OnAttached() override;
    void OnEnable() override;
    void OnDisable() override;

    float GetTotalMinSize(int axis) const { return totalMin_[axis]; }
    float GetTotalPreferredSize(int axis) const { return totalPreferred_[axis]; }
    float GetTotalFlexibleSize(int axis) const { return totalFlexible_[axis]; }
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float GetAlignmentOnAxis(int axis) const;
    // Moves the child along the axis, keeping its size.
    void SetChildAlongAxis(RectTransform* rect, int axis, float pos, float scaleFactor = 1.0f);
    // Moves and sizes the child along the axis.
    void SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size, float scaleFactor);
    // A property changed: lay out again.
    void Changed();

    std::vector<RectTransform*> rectChildren_;

  private:
    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
    Vector2 totalMin_;
    Vector2 totalPreferred_;
    Vector2 totalFlexible_;
};

}  // namespace engine
