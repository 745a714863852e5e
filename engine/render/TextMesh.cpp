/*
 * Attaching a text mesh makes sure its copy function is registered.
 */
#include "engine/render/TextMesh.h"

#include "engine/render/RenderCloning.h"

namespace engine {

void TextMesh::OnAttached() { RegisterRenderCloning(); }

}  // namespace engine
