#pragma once
// What a pointer handler is told about the pointer: where it is, where it went down, what it
// pressed and what it drags. Positions are screen pixels.

#include "engine/math/Vector2.h"

namespace engine {

class GameObject;

struct PointerEventData {
    enum class InputButton { Left, Right, Middle };

    int pointerId = 0;
    InputButton button = InputButton::Left;
    Vector2 position;
    Vector2 delta;  // since the last event of this pointer
    Vector2 pressPosition;
    GameObject* pointerEnter = nullptr;     // what the pointer is over (the hit graphic's object)
    GameObject* pointerPress = nullptr;     // the handler that took the press
    GameObject* rawPointerPress = nullptr;  // the object hit at the press
    GameObject* pointerDrag = nullptr;      // the drag handler
    GameObject* pointerCurrentRaycast = nullptr;
    GameObject* pointerPressRaycast = nullptr;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    double clickTime = 0.0;  // unscaled seconds; double so a double tap is still seen after days
    bool used = false;

    void Use() { used = true; }
    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }
};

}  // namespace engine
