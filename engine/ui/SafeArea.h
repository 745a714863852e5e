#pragma once
// Keeps its element inside the screen's safe area (clear of a notch): its anchors are set to
// the safe rect's share of the screen, with no offsets, on enable and whenever the screen
// changes. Fit() does the same once for any element under a full-screen parent.

#include "engine/math/Rect.h"
#include "engine/ui/ScreenMetrics.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class SafeArea : public UIBehaviour {
  public:
    static void Fit(RectTransform* rect, const ScreenMetrics& screen);
    // The safe area of the world's screen, in pixels.
    static Rect Current(World& world);

  protected:
    void OnEnable() override;
    void LateUpdate() override;

  private:
    uint32_t appliedVersion_ = 0;
};

}  // namespace engine
