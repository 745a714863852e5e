#pragma once
// Clips its children to its own graphic's rect: nothing outside the mask takes pointer events
// (or shows). With showMaskGraphic off the mask's own image is not drawn, but it still takes
// pointer events inside the rect.

#include "engine/ui/UIBehaviour.h"

namespace engine {

class Mask : public UIBehaviour {
  public:
    bool showMaskGraphic() const { return showMaskGraphic_; }
    void SetShowMaskGraphic(bool value) { showMaskGraphic_ = value; }

  private:
    bool showMaskGraphic_ = true;
};

}  // namespace engine
