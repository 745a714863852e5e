/*
 * Keeps the registered canvases and the screen metrics, and sorts the canvases for drawing on
 * request. The screen setters end in SetScreen, which raises a version when the metrics differ,
 * and RefreshScreen compares that version with the one it saw last. DrawOrder builds its keys
 * afresh on each call, so a change of sorting order or hierarchy needs no notice.
 */
#include "engine/ui/CanvasRegistry.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/ui/Canvas.h"

namespace engine {

CanvasRegistry::CanvasRegistry(World& /*world*/) {
    canvases_.reserve(8);
    keys_.reserve(8);
    drawOrder_.reserve(8);
}

void CanvasRegistry::SetScreen(const ScreenMetrics& metrics) {
    ScreenMetrics m = metrics;
    if (m.size.x <= 0.0f || m.size.y <= 0.0f) {
        Debug::LogWarning("Screen size " + std::to_string(m.size.x) + " x " + std::to_string(m.size.y) +
                          " is not a screen; keeping 750 x 1334");
        // The fallback is the default metrics, not the screen set before.
        m = ScreenMetrics{};
    }
    if (m == screen_) return;
    screen_ = m;
    ++screenVersion_;
}

void CanvasRegistry::SetScreenSize(float width, float height) {
    SetScreen(ScreenMetrics::Full(width, height));
}

void CanvasRegistry::SetSafeArea(const Rect& safeArea) {
    ScreenMetrics m = screen_;
    m.safeArea = safeArea;
    SetScreen(m);
}

void CanvasRegistry::SetScreenSource(std::function<ScreenMetrics()> source) {
    source_ = std::move(source);
    RefreshScreen();
}

bool CanvasRegistry::RefreshScreen() {
    if (source_) SetScreen(source_());
    // Setter calls made between two refreshes count too: after a SetScreenSize with a new size the
    // versions 1 and 1 are 1 and 2, so the next call returns true and the one after it false.
    bool changed = seenVersion_ != screenVersion_;
    seenVersion_ = screenVersion_;
    return changed;
}

void CanvasRegistry::Add(Canvas* canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.push_back(canvas);
}

void CanvasRegistry::Remove(Canvas* canvas) { std::erase(canvases_, canvas); }

// Paths decide between equal orders: {0, 2} comes before {0, 2, 1}, and that before {0, 3}.
bool CanvasRegistry::Before(const Key& a, const Key& b) {
    if (a.order != b.order) return a.order < b.order;
    int n = std::min(a.depth, b.depth);
    for (int i = 0; i < n; ++i)
        if (a.path[i] != b.path[i]) return a.path[i] < b.path[i];
    return a.depth < b.depth;  // a parent draws before its children
}

// Returns a reference to a reused member, so the next call overwrites the list a caller still
// holds.
const std::vector<Canvas*>& CanvasRegistry::DrawOrder() {
    keys_.clear();
    for (Canvas* c : canvases_) {
        if (!c->isActiveAndEnabled() || !c->drawsOnItsOwn()) continue;
        Key k{c, c->sortingOrder(), 0, {}};
        // Sibling indices from the root down; deeper levels than the key holds compare as equal.
        int depth = 0;
        for (const Transform* t = c->transform(); t; t = t->parent()) ++depth;
        k.depth = std::min(depth, 24);
        int level = depth;
        for (const Transform* t = c->transform(); t; t = t->parent()) {
            // Runs from depth - 1 at the canvas to 0 at the root, so path[0] is the root's index.
            --level;
            if (level < 24) k.path[level] = t->GetSiblingIndex();
        }
        keys_.push_back(k);
    }
    // Insertion sort: a handful of canvases, stable, and no buffer to allocate on each hit test.
    for (size_t i = 1; i < keys_.size(); ++i)
        for (size_t j = i; j > 0 && Before(keys_[j], keys_[j - 1]); --j) std::swap(keys_[j], keys_[j - 1]);
    drawOrder_.clear();
    for (const Key& k : keys_) drawOrder_.push_back(k.canvas);
    return drawOrder_;
}

}  // namespace engine
