#pragma once
// Draws a sprite in the 3D scene (a rider's country flag): the sprite and the enabled flag are
// recorded.

#include <utility>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer : public Renderer {
  public:
    const SpritePtr& sprite() const { return sprite_; }
    void SetSprite(SpritePtr sprite) { sprite_ = std::move(sprite); }

  private:
    SpritePtr sprite_;
};

}  // namespace engine
