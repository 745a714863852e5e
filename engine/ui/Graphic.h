#pragma once
// The base of what the UI draws (images, texts). It has a colour and, when raycastTarget is on,
// takes the pointer events over its rect: an image with raycastTarget is what blocks touches
// to what lies under it, even when it is fully transparent.

#include "engine/math/Color.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Canvas;

class Graphic : public UIBehaviour {
  public:
    const Color& color() const { return color_; }
    virtual void SetColor(const Color& color) { color_ = color; }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool value) { raycastTarget_ = value; }

    // The nearest enabled canvas above (or on) this graphic.
    Canvas* canvas() const;
    // The colour with the alphas of the canvas groups above multiplied in.
    Color visibleColor() const;
    // Whether a pointer at this point of the element's own space (whose rect is `rect`) hits the
    // graphic: anywhere in the rect.
    virtual bool HitsLocalPoint(Vector2 local, const Rect& rect) const { return rect.Contains(local); }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    // The preferred size changed: a layout that reads it must run again.
    void LayoutInputChanged();

  private:
    void ChildSetChanged();

    Color color_ = Color::white();
    bool raycastTarget_ = true;
};

}  // namespace engine
