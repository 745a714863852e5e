/*
 * Sizes the element to the pixels of the texture part it shows, such as 128 for half of 256.
 */
#include "engine/ui/RawImage.h"

namespace engine {

void RawImage::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!texture_ || !rt) return;
    float w = static_cast<float>(texture_->width) * uvRect_.width;
    float h = static_cast<float>(texture_->height) * uvRect_.height;
    // With both anchors at one point the parent adds nothing and sizeDelta is the size itself.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(Vector2(w, h));
}

}  // namespace engine
