#pragma once
// The canvases of a World and the screen they are drawn on.
//
// The screen is 750 x 1334 pixels with a full safe area until someone says otherwise: tests set
// it directly, the platform's device profile through a source that is read once per frame.
// Canvases register themselves while enabled; the EventSystem asks for the ones that draw on
// their own (root canvases, and nested ones that override sorting) in draw order.

#include <functional>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/ScreenMetrics.h"

namespace engine {

class Canvas;

class CanvasRegistry : public WorldService {
  public:
    explicit CanvasRegistry(World& world);

    const ScreenMetrics& screen() const { return screen_; }
    void SetScreen(const ScreenMetrics& metrics);
    // Sets the size with a full safe area.
    void SetScreenSize(float width, float height);
    void SetSafeArea(const Rect& safeArea);
    // Where the screen comes from from now on (read by RefreshScreen); null stops reading it.
    void SetScreenSource(std::function<ScreenMetrics()> source);
    // Reads the source; true when the screen changed since the last call.
    bool RefreshScreen();
    // Grows whenever the screen changes.
    uint32_t screenVersion() const { return screenVersion_; }

    void Add(Canvas* canvas);
    void Remove(Canvas* canvas);
    const std::vector<Canvas*>& canvases() const { return canvases_; }
    // Enabled canvases that draw on their own, bottom first: by sorting order, then hierarchy order.
    const std::vector<Canvas*>& DrawOrder();

  private:
    struct Key {
        Canvas* canvas;
        int order;
        int depth;
        int path[24];
    };
    static bool Before(const Key& a, const Key& b);

    ScreenMetrics screen_;
    std::function<ScreenMetrics()> source_;
    uint32_t screenVersion_ = 1;
    uint32_t seenVersion_ = 1;
    std::vector<Canvas*> canvases_;
    std::vector<Key> keys_;
    std::vector<Canvas*> drawOrder_;
};

}  // namespace engine
