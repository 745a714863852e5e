#pragma once
// The sizes an element reports to the layout, combined over its layout elements (see
// ILayoutElement). An element without any reports 0 for minimum and preferred, 0 for flexible.

#include "engine/ui/RectTransform.h"

namespace engine {

class LayoutUtility {
  public:
    static float GetMinSize(const RectTransform* rect, int axis);
    // Never below the minimum size.
    static float GetPreferredSize(const RectTransform* rect, int axis);
    static float GetFlexibleSize(const RectTransform* rect, int axis);
    static float GetMinWidth(const RectTransform* rect) { return GetMinSize(rect, 0); }
    static float GetMinHeight(const RectTransform* rect) { return GetMinSize(rect, 1); }
    static float GetPreferredWidth(const RectTransform* rect) { return GetPreferredSize(rect, 0); }
    static float GetPreferredHeight(const RectTransform* rect) { return GetPreferredSize(rect, 1); }
    static float GetFlexibleWidth(const RectTransform* rect) { return GetFlexibleSize(rect, 0); }
    static float GetFlexibleHeight(const RectTransform* rect) { return GetFlexibleSize(rect, 1); }
    // The three at once (what a layout group asks of each child).
    static void GetSizes(const RectTransform* rect, int axis, float& min, float& preferred, float& flexible);
    // Taken out of its parent's layout by a LayoutElement.
    static bool IgnoresLayout(const RectTransform* rect);
};

}  // namespace engine
