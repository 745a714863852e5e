#pragma once
// The game's view of input: a static facade over the InputState of the active world, read as
// the game code reads it (Input::GetKeyDown(KeyCode::Escape), Input::GetMouseButton(0),
// Input::mousePosition()). Without an active world everything reads as released.

#include "engine/input/InputState.h"

namespace engine {

class Input {
  public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();
    static int touchCount();
    static Touch GetTouch(int index);
    static bool multiTouchEnabled();
    static void setMultiTouchEnabled(bool enabled);

    // The active world's state (made on first use), or null without an active world.
    static InputState* state();
};

}  // namespace engine
