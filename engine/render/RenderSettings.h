#pragma once
// Scene-wide look of the active world: fog, ambient light, sky box.

#include <string>

#include "engine/math/Color.h"
#include "engine/render/RenderState.h"

namespace engine {

class RenderSettings {
  public:
    static bool fog();
    static void SetFog(bool on);
    static FogMode fogMode();
    static void SetFogMode(FogMode mode);
    static Color fogColor();
    static void SetFogColor(const Color& c);
    static float fogStartDistance();
    static void SetFogStartDistance(float d);
    static float fogEndDistance();
    static void SetFogEndDistance(float d);
    static float fogDensity();
    static void SetFogDensity(float d);
    static Color ambientLight();
    static void SetAmbientLight(const Color& c);
    // The sky box material, by name.
    static std::string skybox();
    static void SetSkybox(std::string name);
};

}  // namespace engine
