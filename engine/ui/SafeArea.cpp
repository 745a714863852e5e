/*
 * Turns the screen's safe rectangle into anchor fractions, applied on enable and again in
 * LateUpdate only when the registry's screen version differs from the one last applied.
 */
#include "engine/ui/SafeArea.h"

#include "engine/core/World.h"
#include "engine/ui/CanvasRegistry.h"

namespace engine {

void SafeArea::Fit(RectTransform* rect, const ScreenMetrics& screen) {
    if (!rect || screen.size.x <= 0.0f || screen.size.y <= 0.0f) return;
    const Rect& s = screen.safeArea;
    // Pixels become shares of the screen: a safe area from y 100 to 900 on a 1000-pixel-high
    // screen gives anchors 0.1 and 0.9.
    Vector2 min(s.xMin() / screen.size.x, s.yMin() / screen.size.y);
    Vector2 max(s.xMax() / screen.size.x, s.yMax() / screen.size.y);
    rect->SetDrivenPlacement(min, max, Vector2::zero(), Vector2::zero());
}

Rect SafeArea::Current(World& world) { return world.Get<CanvasRegistry>().screen().safeArea; }

void SafeArea::OnEnable() {
    CanvasRegistry& r = world().Get<CanvasRegistry>();
    Fit(rectTransform(), r.screen());
    appliedVersion_ = r.screenVersion();
}

void SafeArea::LateUpdate() {
    CanvasRegistry& r = world().Get<CanvasRegistry>();
    if (r.screenVersion() == appliedVersion_) return;
    Fit(rectTransform(), r.screen());
    appliedVersion_ = r.screenVersion();
}

}  // namespace engine
