#pragma once
// A drop shadow under a graphic: the graphic drawn again in effectColor, offset by effectDistance.

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Shadow : public UIBehaviour {
  public:
    const Color& effectColor() const { return effectColor_; }
    void SetEffectColor(const Color& color) { effectColor_ = color; }
    Vector2 effectDistance() const { return effectDistance_; }
    void SetEffectDistance(Vector2 distance) { effectDistance_ = distance; }
    bool useGraphicAlpha() const { return useGraphicAlpha_; }
    void SetUseGraphicAlpha(bool value) { useGraphicAlpha_ = value; }

  private:
    Color effectColor_{0.0f, 0.0f, 0.0f, 0.5f};
    Vector2 effectDistance_{1.0f, -1.0f};
    bool useGraphicAlpha_ = true;
};

}  // namespace engine
