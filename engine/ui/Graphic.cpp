/*
 * Finds the canvas above a graphic, fades its colour by the groups above it, and marks the layout
 * dirty when a change can affect it. Enabling or disabling counts only under a layout group; a new
 * preferred size also counts with a fitter on the object or its parent.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

Canvas* Graphic::canvas() const {
    for (const Transform* t = transform(); t; t = t->parent())
        if (const RectTransform* rt = RectTransform::Of(t);
            rt && rt->parts().canvas && rt->parts().canvas->enabled())
            return rt->parts().canvas;
    return nullptr;
}

Color Graphic::visibleColor() const {
    Color c = color_;
    // Scales a copy, so color_ keeps its own alpha.
    c.a *= CanvasGroup::CombinedAlpha(transform());
    return c;
}

void Graphic::OnEnable() { ChildSetChanged(); }

void Graphic::OnDisable() { ChildSetChanged(); }

void Graphic::ChildSetChanged() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    const RectTransform* parent = RectTransform::Of(rt->parent());
    if (parent && parent->parts().layoutGroup) rt->MarkLayoutDirty();
}

void Graphic::LayoutInputChanged() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    const RectTransform* parent = RectTransform::Of(rt->parent());
    if (rt->parts().fitter || (parent && (parent->parts().layoutGroup || parent->parts().fitter)))
        rt->MarkLayoutDirty();
}

}  // namespace engine
