#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"

namespace engine {

bool Renderer::isVisible() const { return enabled_ && gameObject() && gameObject()->activeInHierarchy(); }

}  // namespace engine
