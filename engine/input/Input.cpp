/*
 * Forwards each static call to the InputState of the active World, which is looked up anew on
 * every call, so a change of active World takes effect at once. Without a World, reads return a
 * neutral value and the setter does nothing.
 */
#include "engine/input/Input.h"

#include "engine/log/Debug.h"

namespace engine {

InputState* Input::state() {
    World* w = World::Active();
    return w ? &w->Get<InputState>() : nullptr;
}

bool Input::GetKey(KeyCode key) {
    InputState* s = state();
    return s && s->GetKey(key);
}

bool Input::GetKeyDown(KeyCode key) {
    InputState* s = state();
    return s && s->GetKeyDown(key);
}

bool Input::GetKeyUp(KeyCode key) {
    InputState* s = state();
    return s && s->GetKeyUp(key);
}

bool Input::anyKey() {
    InputState* s = state();
    return s && s->anyKey();
}

bool Input::anyKeyDown() {
    InputState* s = state();
    return s && s->anyKeyDown();
}

bool Input::GetMouseButton(int button) {
    InputState* s = state();
    return s && s->GetMouseButton(button);
}

bool Input::GetMouseButtonDown(int button) {
    InputState* s = state();
    return s && s->GetMouseButtonDown(button);
}

bool Input::GetMouseButtonUp(int button) {
    InputState* s = state();
    return s && s->GetMouseButtonUp(button);
}

Vector3 Input::mousePosition() {
    InputState* s = state();
    return s ? s->mousePosition() : Vector3::zero();
}

int Input::touchCount() {
    InputState* s = state();
    return s ? s->touchCount() : 0;
}

Touch Input::GetTouch(int index) {
    InputState* s = state();
    // touchCount() is 0 in this case, so a loop bounded by it never reaches this error.
    if (!s) {
        Debug::LogError("Input.GetTouch without an active world");
        return {};
    }
    return s->GetTouch(index);
}

bool Input::multiTouchEnabled() {
    InputState* s = state();
    // True matches the initial value in InputState.
    return s ? s->multiTouchEnabled() : true;
}

void Input::setMultiTouchEnabled(bool enabled) {
    // The setting lives in one World's InputState and does not carry over to another.
    if (InputState* s = state()) s->SetMultiTouchEnabled(enabled);
}

}  // namespace engine
