#pragma once
// Sizes its own element to what its content asks for (a text's preferred size, a layout group's
// total), per axis, keeping the anchors. Typical on a scroll view's content and on labels.

#include "engine/ui/UIBehaviour.h"

namespace engine {

class ContentSizeFitter : public UIBehaviour {
  public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit() const { return fit_[0]; }
    FitMode verticalFit() const { return fit_[1]; }
    void SetHorizontalFit(FitMode mode);
    void SetVerticalFit(FitMode mode);

    // Run by the layout pass, before the element's own layout group.
    void SetLayoutHorizontal() { FitAlongAxis(0); }
    void SetLayoutVertical() { FitAlongAxis(1); }

  protected:
    void OnEnable() override { Changed(); }
    void OnDisable() override { Changed(); }

  private:
    void FitAlongAxis(int axis);
    void Changed();

    FitMode fit_[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

}  // namespace engine
