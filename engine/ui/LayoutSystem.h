#pragma once
// The layout pass of a World, run at the end of each frame (Phase::Layout).
//
// Only canvases marked dirty are laid out again. A canvas becomes dirty when something a layout
// reads changes under it: an element's size or anchors, a child added, removed, reordered, shown
// or hidden under a layout group, a text or sprite read by a fitter or a group, a layout
// setting. Moving an element does not make its canvas dirty. The pass also resizes the root
// canvases when the screen changes.
//
// A dirty canvas is laid out as a whole: horizontal sizes are computed from the children up,
// then set from the parents down (fitters before their element's group), then the same
// vertically, so a text's height can follow the width it was given.

#include <vector>

#include "engine/core/World.h"

namespace engine {

class Canvas;
class CanvasRegistry;
class LayoutGroup;
class RectTransform;

class LayoutSystem : public WorldService {
  public:
    explicit LayoutSystem(World& world);
    ~LayoutSystem() override;
    LayoutSystem(const LayoutSystem&) = delete;
    LayoutSystem& operator=(const LayoutSystem&) = delete;

    // Marks the canvas of this element for the next pass (no-op outside a canvas or during a pass).
    void MarkDirty(RectTransform* rect);
    // The pass: screen changes, then every dirty canvas.
    void Run();
    // Lays out the canvas of this element now, dirty or not.
    void ForceRebuild(RectTransform* rect);
    static void ForceRebuildLayoutImmediate(RectTransform* rect);

    void AddGroup(LayoutGroup* group);
    void RemoveGroup(LayoutGroup* group);
    // Canvases laid out since the world began (for tests of the dirty tracking).
    int canvasesLaidOut() const { return canvasesLaidOut_; }

  private:
    void LayOut(Canvas* canvas);
    void Collect(RectTransform* rect);

    World& world_;
    CanvasRegistry& registry_;
    std::vector<LayoutGroup*> groups_;
    std::vector<RectTransform*> controllers_;
    bool inPass_ = false;
    int canvasesLaidOut_ = 0;
};

}  // namespace engine
