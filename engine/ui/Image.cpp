/*
 * Holds an image's sprite and type and reports its preferred size; swapping either one notifies
 * the layout.
 */
#include "engine/ui/Image.h"

namespace engine {

namespace {
const std::string kNoName;
}

void Image::SetSprite(SpritePtr sprite) {
    if (sprite == sprite_) return;
    sprite_ = std::move(sprite);
    LayoutInputChanged();
}

const std::string& Image::spriteName() const { return sprite_ ? sprite_->name : kNoName; }

void Image::SetType(Type type) {
    if (type == type_) return;
    type_ = type;
    LayoutInputChanged();
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!sprite_ || !rt) return;
    // Closed anchors make sizeDelta the element's size itself, not an offset from its parent's.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(Vector2(static_cast<float>(sprite_->width), static_cast<float>(sprite_->height)));
}

float Image::preferredWidth() const {
    // Sliced and tiled sprites report 0 like a missing one, so SetType alone can change the
    // preferred size.
    if (!sprite_ || type_ == Type::Sliced || type_ == Type::Tiled) return 0.0f;
    return static_cast<float>(sprite_->width);
}

float Image::preferredHeight() const {
    if (!sprite_ || type_ == Type::Sliced || type_ == Type::Tiled) return 0.0f;
    return static_cast<float>(sprite_->height);
}

}  // namespace engine
