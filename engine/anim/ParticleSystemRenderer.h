#pragma once
// Draws a particle system's particles; the game hides an effect by disabling it.

#include "engine/anim/AnimCloning.h"
#include "engine/render/Renderer.h"

namespace engine {

class ParticleSystemRenderer : public Renderer {
  protected:
    void OnAttached() override {
        Renderer::OnAttached();
        RegisterAnimCloning();
    }
};

}  // namespace engine
