#pragma once
// A texture drawn over the element's rect: downloaded pictures, photos, a camera's stage.

#include <memory>

#include "engine/math/Rect.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Graphic.h"

namespace engine {

class RawImage : public Graphic {
  public:
    const std::shared_ptr<const Texture2D>& texture() const { return texture_; }
    void SetTexture(std::shared_ptr<const Texture2D> texture) { texture_ = std::move(texture); }
    // A camera's target shown live (a 3D stage on a page); recorded, as all rendering is.
    const RenderTexturePtr& renderTexture() const { return renderTexture_; }
    void SetRenderTexture(RenderTexturePtr texture) { renderTexture_ = std::move(texture); }
    // The part of the texture shown, in 0..1 texture coordinates.
    const Rect& uvRect() const { return uvRect_; }
    void SetUvRect(const Rect& uv) { uvRect_ = uv; }
    // Gives the element the shown part's size in pixels. Nothing without a texture.
    void SetNativeSize();

  private:
    std::shared_ptr<const Texture2D> texture_;
    RenderTexturePtr renderTexture_;
    Rect uvRect_{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace engine
