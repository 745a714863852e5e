#pragma once
// The quality levels of the active world and the one in use. The settings below read and
// write the current level, as the engine's do.

#include <string>
#include <vector>

#include "engine/render/RenderState.h"

namespace engine {

class QualitySettings {
  public:
    static int GetQualityLevel();
    // Outside the levels: clamped, with a warning.
    static void SetQualityLevel(int index, bool applyExpensiveChanges = true);
    static std::vector<std::string> names();
    // Replaces the project's levels (content or a test sets them up); the current level is
    // kept within them.
    static void SetLevels(std::vector<QualityLevel> levels);

    static ShadowQuality shadows();
    static void SetShadows(ShadowQuality s);
    static int antiAliasing();
    // 0, 2, 4 or 8; other values are rounded down to one of those.
    static void SetAntiAliasing(int samples);
    static int vSyncCount();
    // 0 to 4.
    static void SetVSyncCount(int count);
    static float shadowDistance();
    static void SetShadowDistance(float d);
    static float lodBias();
    static void SetLodBias(float b);
    static int pixelLightCount();
    static void SetPixelLightCount(int n);
};

}  // namespace engine
