/*
 * Fills in the default quality levels and finds the state that the static facades work on. The
 * order of the levels matters, because qualityLevel is an index into them and starts at 2, High.
 */
#include "engine/render/RenderState.h"

namespace engine {

RenderState::RenderState() {
    // Three levels, which the device's graphics tier picks from (0 low .. 2 high).
    qualityLevels = {
        {.name = "Low",
         .shadows = ShadowQuality::Disable,
         .antiAliasing = 0,
         .vSyncCount = 0,
         .shadowDistance = 15.0f,
         .lodBias = 0.4f,
         .pixelLightCount = 0},
        {.name = "Medium",
         .shadows = ShadowQuality::HardOnly,
         .antiAliasing = 0,
         .vSyncCount = 1,
         .shadowDistance = 20.0f,
         .lodBias = 0.7f,
         .pixelLightCount = 1},
        {.name = "High",
         .shadows = ShadowQuality::All,
         .antiAliasing = 2,
         .vSyncCount = 1,
         .shadowDistance = 40.0f,
         .lodBias = 1.0f,
         .pixelLightCount = 2},
    };
}

RenderState::RenderState(World& world) : RenderState() { world_ = &world; }

RenderState& RenderState::Current() {
    if (World* w = World::Active()) return w->Get<RenderState>();
    static RenderState scratch;
    // Reset on each call, so nothing written without a world leaks into a later read; references
    // handed out earlier see the reset too.
    scratch = RenderState();
    return scratch;
}

}  // namespace engine
