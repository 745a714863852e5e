/*
 * Keeps a canvas registered while enabled and fits a root screen-space canvas to the screen.
 * Setters store their value and call Reapply, which passes the registry's current screen to
 * ApplyScreen, where scale, size and position are worked out. Whether a canvas is a root is found
 * by walking up its parents at each call, not stored.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/ui/CanvasRegistry.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutSystem.h"

namespace engine {

// A canvas without a game object has no world to ask. Removal keeps the registry from holding a
// pointer to a destroyed canvas.
Canvas::~Canvas() {
    if (gameObject())
        if (auto* registry = world().Find<CanvasRegistry>()) registry->Remove(this);
}

void Canvas::OnAttached() {
    UIBehaviour::OnAttached();
    // Asked for just to make the services exist before the canvas is enabled.
    world().Get<CanvasRegistry>();
    world().Get<LayoutSystem>();
    world().Get<EventSystem>();  // a canvas takes touches from the first frame on
}

void Canvas::OnEnable() {
    // Get comes first so that Reapply finds a registry to read the screen from.
    world().Get<CanvasRegistry>().Add(this);
    Reapply();
}

void Canvas::OnDisable() {
    if (auto* registry = world().Find<CanvasRegistry>()) registry->Remove(this);
}

void Canvas::SetRenderMode(RenderMode mode) {
    renderMode_ = mode;
    Reapply();
}

void Canvas::SetScaleMode(ScaleMode mode) {
    scaleMode_ = mode;
    Reapply();
}

void Canvas::SetReferenceResolution(Vector2 size) {
    if (size.x <= 0.0f || size.y <= 0.0f) {
        Debug::LogWarning("Canvas '" + std::string(name()) +
                          "': reference resolution must be positive; kept");
        return;
    }
    referenceResolution_ = size;
    Reapply();
}

void Canvas::SetMatchWidthOrHeight(float match) {
    match_ = Mathf::Clamp01(match);
    Reapply();
}

void Canvas::SetScaleFactor(float factor) {
    if (scaleMode_ != ScaleMode::ConstantPixelSize) return;  // computed from the screen
    if (factor <= 0.0f) {
        Debug::LogWarning("Canvas '" + std::string(name()) + "': scale factor must be positive; kept");
        return;
    }
    scaleFactor_ = factor;
    Reapply();
}

// Before the canvas is attached, setters just store their values; OnEnable applies them later.
void Canvas::Reapply() {
    if (!gameObject()) return;
    if (auto* registry = world().Find<CanvasRegistry>()) ApplyScreen(registry->screen());
}

bool Canvas::isRootCanvas() const {
    // Disabled canvases above are passed over, so a canvas under a disabled one can count as root.
    for (const Transform* t = transform()->parent(); t; t = t->parent())
        if (const RectTransform* rt = RectTransform::Of(t);
            rt && rt->parts().canvas && rt->parts().canvas->enabled())
            return false;
    return true;
}

// Keeps climbing and overwriting `top`, so the highest enabled canvas wins, or this one if there
// is none above.
Canvas* Canvas::rootCanvas() const {
    Canvas* top = const_cast<Canvas*>(this);
    for (const Transform* t = transform()->parent(); t; t = t->parent())
        if (const RectTransform* rt = RectTransform::Of(t);
            rt && rt->parts().canvas && rt->parts().canvas->enabled())
            top = rt->parts().canvas;
    return top;
}

bool Canvas::drawsOnItsOwn() const { return overrideSorting_ || isRootCanvas(); }

void Canvas::ApplyScreen(const ScreenMetrics& screen) {
    // Set before the early returns, so nested and world-space canvases are also marked for layout
    // and record the screen version.
    layoutDirty_ = true;
    if (auto* registry = world().Find<CanvasRegistry>()) appliedScreenVersion_ = registry->screenVersion();
    if (!isScreenSpace() || !isRootCanvas()) return;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    float s = scaleFactor_;
    if (scaleMode_ == ScaleMode::ScaleWithScreenSize) {
        // Blending logarithms treats doubling and halving evenly. With reference 750 x 1334,
        // screen 1500 x 667 and match 0.5, the logs 1 and -1 blend to 0 and the scale is 1, where
        // averaging 2 and 0.5 would give 1.25.
        float logW = Mathf::Log(screen.size.x / referenceResolution_.x, 2.0f);
        float logH = Mathf::Log(screen.size.y / referenceResolution_.y, 2.0f);
        s = Mathf::Pow(2.0f, Mathf::LerpUnclamped(logW, logH, match_));
        scaleFactor_ = s;
    }
    // With both anchors at zero, sizeDelta is the full size. A 1500 x 2668 screen at scale 2 gives
    // 750 x 1334 units centred at (750, 1334). Fields are written directly and reported once at
    // the end.
    rt->anchorMin_ = Vector2::zero();
    rt->anchorMax_ = Vector2::zero();
    rt->pivot_ = Vector2(0.5f, 0.5f);
    rt->sizeDelta_ = Vector2(screen.size.x / s, screen.size.y / s);
    rt->anchoredPosition_ = Vector2(screen.size.x * 0.5f, screen.size.y * 0.5f);
    // Compared first so that an unchanged scale does not touch the transform.
    if (rt->localScale().x != s || rt->localScale().y != s || rt->localScale().z != 1.0f)
        rt->SetLocalScale(Vector3(s, s, 1.0f));
    if (rt->localRotation() != Quaternion::identity()) rt->SetLocalRotation(Quaternion::identity());
    rt->RectInputsChanged(false);
}

// Does nothing without an active world.
void Canvas::ForceUpdateCanvases() {
    if (World* w = World::Active()) w->Get<LayoutSystem>().Run();
}

}  // namespace engine
