/*
 * Stores the layout overrides and marks the element's rect dirty through Changed when a value
 * really differs, so repeating a setter with an equal value triggers no layout.
 */
#include "engine/ui/LayoutElement.h"

namespace engine {

void LayoutElement::SetIgnoreLayout(bool value) {
    if (value == ignoreLayout_) return;
    ignoreLayout_ = value;
    Changed();
}

void LayoutElement::SetLayoutPriority(int v) {
    if (v == layoutPriority_) return;
    layoutPriority_ = v;
    Changed();
}

void LayoutElement::Set(float& field, float value) {
    if (field == value) return;
    field = value;
    Changed();
}

void LayoutElement::Changed() {
    if (RectTransform* rt = rectTransform()) rt->MarkLayoutDirty();
}

}  // namespace engine
