/*
 * A renderer shows only while enabled and on an object active in the hierarchy; attaching
 * registers cloning.
 */
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderCloning.h"

namespace engine {

void Renderer::OnAttached() { RegisterRenderCloning(); }

bool Renderer::isVisible() const { return enabled_ && gameObject() && gameObject()->activeInHierarchy(); }

}  // namespace engine
