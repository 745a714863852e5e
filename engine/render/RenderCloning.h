#pragma once
// How a copy of a live object (Templates::Instantiate of a GameObject) keeps its cameras, lights
// and renderers: every recorded setting of a camera (projection, clearing, depth, culling mask,
// target texture: the copy draws into the same one) and of a light, and a renderer's enabled
// flag (a mesh renderer's material too, a text mesh's text and font). The renderers of the animation library
// (trails, particles) register themselves there.

namespace engine {

// Registers the copy functions of Camera, Light and Renderer; calling it again does nothing.
// Each of them calls it when attached, so it has run before any of them can be copied.
void RegisterRenderCloning();

}  // namespace engine
