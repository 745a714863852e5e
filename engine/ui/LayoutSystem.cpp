/*
 * Runs the layout pass and keeps the list of enabled groups. Run first applies screen changes,
 * then compares child signatures to find canvases to mark, and finally lays out the dirty ones.
 * LayOut collects the elements with an active group or fitter into controllers_ and walks that
 * list in both directions, once per axis.
 */
#include "engine/ui/LayoutSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRegistry.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

LayoutSystem::LayoutSystem(World& world) : world_(world), registry_(world.Get<CanvasRegistry>()) {
    groups_.reserve(16);
    controllers_.reserve(64);
    world_.AddPhaseHook(Phase::Layout, this, [this] { Run(); });
}

// The hook's lambda captures this, so it must not outlive the system.
LayoutSystem::~LayoutSystem() { world_.RemovePhaseHooks(this); }

void LayoutSystem::MarkDirty(RectTransform* rect) {
    // The pass itself resizes elements; without this check those changes could mark the canvas
    // dirty again for the next frame.
    if (inPass_ || !rect) return;
    if (Canvas* c = rect->rootCanvas()) c->SetLayoutDirty(true);
}

void LayoutSystem::AddGroup(LayoutGroup* group) {
    if (std::find(groups_.begin(), groups_.end(), group) == groups_.end()) groups_.push_back(group);
}

void LayoutSystem::RemoveGroup(LayoutGroup* group) { std::erase(groups_, group); }

void LayoutSystem::Run() {
    bool screenChanged = registry_.RefreshScreen();
    uint32_t version = registry_.screenVersion();
    for (Canvas* c : registry_.canvases())
        if (screenChanged || c->appliedScreenVersion() != version) c->ApplyScreen(registry_.screen());

    // Children shown or hidden without a UI component of their own tell nobody: compare.
    for (LayoutGroup* g : groups_) {
        // A disabled group keeps its old signature, so changes made meanwhile show up once it is
        // enabled again.
        if (!g->isActiveAndEnabled()) continue;
        uint64_t sig = g->ChildSignature();
        if (sig != g->lastSignature) {
            g->lastSignature = sig;
            MarkDirty(g->rectTransform());
        }
    }

    for (Canvas* c : registry_.canvases()) {
        // An inactive canvas keeps its dirty flag and is laid out in a later pass, once it is
        // active.
        if (!c->layoutDirty() || !c->isActiveAndEnabled()) continue;
        RectTransform* rt = c->rectTransform();
        if (!rt || rt->rootCanvas() != c) continue;  // laid out with the canvas above it
        LayOut(c);
    }
}

void LayoutSystem::ForceRebuild(RectTransform* rect) {
    if (!rect) return;
    // LayOut also clears the dirty flag, so the next pass doesn't repeat this work unless
    // something changes again.
    if (Canvas* c = rect->rootCanvas()) LayOut(c);
}

void LayoutSystem::ForceRebuildLayoutImmediate(RectTransform* rect) {
    if (rect) rect->world().Get<LayoutSystem>().ForceRebuild(rect);
}

void LayoutSystem::Collect(RectTransform* rect) {
    if (!rect->gameObject()->activeInHierarchy()) return;
    const UiParts& p = rect->parts();
    bool group = p.layoutGroup && p.layoutGroup->isActiveAndEnabled();
    bool fitter = p.fitter && p.fitter->isActiveAndEnabled();
    // Added before the recursion, so a parent stands before its descendants in controllers_; both
    // loops in LayOut depend on this order.
    if (group || fitter) controllers_.push_back(rect);
    for (Transform* child : rect->children())
        if (RectTransform* c = RectTransform::Of(child)) Collect(c);
}

void LayoutSystem::LayOut(Canvas* canvas) {
    RectTransform* root = canvas->rectTransform();
    canvas->SetLayoutDirty(false);
    if (!root) return;
    ++canvasesLaidOut_;
    inPass_ = true;
    controllers_.clear();
    Collect(root);
    for (int axis = 0; axis < 2; ++axis) {
        // Backwards means children first: a group's totals are built from sizes its nested groups
        // have already computed. The test comes before the decrement, so the unsigned index stops
        // after 0.
        for (size_t i = controllers_.size(); i-- > 0;) {
            LayoutGroup* g = controllers_[i]->parts().layoutGroup;
            if (!g || !g->isActiveAndEnabled()) continue;
            if (axis == 0)
                g->CalculateLayoutInputHorizontal();
            else
                g->CalculateLayoutInputVertical();
        }
        for (RectTransform* rt : controllers_) {
            const UiParts& p = rt->parts();
            // The fitter goes first because it sets the element's own size, which the group then
            // divides among its children.
            if (p.fitter && p.fitter->isActiveAndEnabled()) {
                if (axis == 0)
                    p.fitter->SetLayoutHorizontal();
                else
                    p.fitter->SetLayoutVertical();
            }
            if (p.layoutGroup && p.layoutGroup->isActiveAndEnabled()) {
                if (axis == 0)
                    p.layoutGroup->SetLayoutHorizontal();
                else
                    p.layoutGroup->SetLayoutVertical();
            }
        }
    }
    inPass_ = false;
}

}  // namespace engine
