#pragma once
// A sprite drawn over the element's rect, tinted by the colour; a filled image shows only
// fillAmount of it (progress bars, countdown rings). Without a sprite it is a plain rectangle
// of its colour, which is how full-screen masks and dims are made.

#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/Sprite.h"

namespace engine {

class Image : public Graphic, public ILayoutElement {
  public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    const SpritePtr& sprite() const { return sprite_; }
    void SetSprite(SpritePtr sprite);
    // The sprite's name, or "" without one.
    const std::string& spriteName() const;
    Type type() const { return type_; }
    void SetType(Type type);
    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1.
    void SetFillAmount(float amount) { fillAmount_ = Mathf::Clamp01(amount); }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin) { fillOrigin_ = origin; }
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool value) { preserveAspect_ = value; }

    // Gives the element the sprite's size in pixels (anchors closed on anchorMin). Nothing
    // without a sprite.
    void SetNativeSize();

    // ILayoutElement: a simple or filled image prefers its sprite's size.
    float preferredWidth() const override;
    float preferredHeight() const override;
    bool IsLayoutActive() const override { return isActiveAndEnabled(); }

  private:
    SpritePtr sprite_;
    Type type_ = Type::Simple;
    float fillAmount_ = 1.0f;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
};

}  // namespace engine
