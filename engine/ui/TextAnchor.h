#pragma once
// Where content sits in its box: a text in its rect, a layout group's children in its area.
// The value is row * 3 + column (upper, middle, lower; left, centre, right).

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

}  // namespace engine
