#pragma once
// Draws the mesh of its object (a road piece, a board's text, a blob shadow) with one material,
// named. Only the enabled flag and the material name are recorded; the game switches the renderer
// off to hide a part without deactivating its object.

#include <string>

#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
  public:
    const std::string& materialName() const { return materialName_; }
    void SetMaterialName(std::string name) { materialName_ = std::move(name); }

  private:
    std::string materialName_;
};

}  // namespace engine
