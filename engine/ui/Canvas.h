#pragma once
// A surface the UI is drawn on. A root canvas covers the screen: it is laid out at a reference
// size (750 x 1334 by default) scaled to the screen, matching the width, the height or a blend of
// the two (matchWidthOrHeight 0 = width, 1 = height), as a canvas scaler does. Its world space is
// the screen in pixels. A root canvas should be a root object (or sit under an unmoved one).
//
// Canvases draw by sortingOrder, then in hierarchy order. A nested canvas draws as part of its
// parent unless it overrides sorting. World-space canvases take no pointer events here: there is
// no camera to cast rays from.

#include "engine/math/Vector2.h"
#include "engine/ui/ScreenMetrics.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Canvas : public UIBehaviour {
  public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ~Canvas() override;

    RenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode mode);
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool value) { overrideSorting_ = value; }

    ScaleMode scaleMode() const { return scaleMode_; }
    void SetScaleMode(ScaleMode mode);
    Vector2 referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vector2 size);
    float matchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float match);
    // Screen pixels per canvas unit. Settable only for a constant pixel size.
    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float factor);

    // No enabled canvas above it.
    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // Root canvases, and nested ones that override sorting.
    bool drawsOnItsOwn() const;
    bool isScreenSpace() const { return renderMode_ != RenderMode::WorldSpace; }

    // Sizes and places a root canvas for the screen (the layout pass calls it when the screen
    // changes; enabling a canvas does it at once).
    void ApplyScreen(const ScreenMetrics& screen);

    // Runs the layout of every canvas of the active world now (as a frame would at its end).
    static void ForceUpdateCanvases();

    bool layoutDirty() const { return layoutDirty_; }
    void SetLayoutDirty(bool dirty) { layoutDirty_ = dirty; }
    uint32_t appliedScreenVersion() const { return appliedScreenVersion_; }

  protected:
    void OnAttached() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Reapply();

    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    ScaleMode scaleMode_ = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution_{750.0f, 1334.0f};
    float match_ = 0.0f;
    float scaleFactor_ = 1.0f;
    bool layoutDirty_ = true;
    uint32_t appliedScreenVersion_ = 0;
};

}  // namespace engine
