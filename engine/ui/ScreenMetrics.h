#pragma once
// The device screen as the UI sees it: its size in pixels and its safe area (the part not covered
// by a notch or rounded corners), both with the origin at the bottom-left corner.

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

struct ScreenMetrics {
    Vector2 size{750.0f, 1334.0f};
    Rect safeArea{0.0f, 0.0f, 750.0f, 1334.0f};

    static ScreenMetrics Full(float width, float height) {
        return ScreenMetrics{{width, height}, Rect(0.0f, 0.0f, width, height)};
    }
    friend bool operator==(const ScreenMetrics& a, const ScreenMetrics& b) {
        return a.size.x == b.size.x && a.size.y == b.size.y && a.safeArea == b.safeArea;
    }
};

}  // namespace engine
