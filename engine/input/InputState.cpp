/*
 * Turns scripted key and pointer events into input that holds for one frame. The press, release
 * and pointer calls append to two queues and change no readable state themselves. BeginFrame,
 * hooked into the World's Phase::Input, clears the old edges, applies the key queue, ages the
 * touches, applies the pointer queue and then rebuilds the touch list. The reading methods look at
 * those results.
 */
#include "engine/input/InputState.h"

#include <string>

#include "engine/log/Debug.h"

namespace engine {

InputState::InputState(World& world) : world_(world) {
    queuedKeys_.reserve(16);
    queuedPointers_.reserve(16);
    frameEvents_.reserve(16);
    touches_.reserve(kMaxFingers);
    // The hook captures this, so the destructor has to remove it under the same owner pointer
    // before the object goes away.
    world_.AddPhaseHook(Phase::Input, this, [this] { BeginFrame(); });
}

InputState::~InputState() { world_.RemovePhaseHooks(this); }

bool InputState::ValidKey(KeyCode key) {
    int k = static_cast<int>(key);
    // Zero is rejected along with negative codes, and the upper bound keeps the later bitset
    // indexing in range.
    if (k > 0 && k < kKeyCodeCount) return true;
    Debug::LogError("Input: key code " + std::to_string(k) + " is not a key");
    return false;
}

bool InputState::Accepts(int fingerId) const {
    if (fingerId < 0 || fingerId >= kMaxFingers) {
        Debug::LogError("Input: finger " + std::to_string(fingerId) + " is out of range 0.." +
                        std::to_string(kMaxFingers - 1));
        return false;
    }
    // With multi-touch off, the other fingers are dropped without a log line; only an out-of-range
    // finger is an error.
    return multiTouchEnabled_ || fingerId == 0;
}

void InputState::PressKey(KeyCode key) {
    if (ValidKey(key)) queuedKeys_.push_back({key, true});
}

void InputState::ReleaseKey(KeyCode key) {
    if (ValidKey(key)) queuedKeys_.push_back({key, false});
}

void InputState::TapKey(KeyCode key) {
    PressKey(key);
    ReleaseKey(key);
}

void InputState::QueuePointer(const PointerInputEvent& event) { queuedPointers_.push_back(event); }

void InputState::PointerDown(Vector2 position, int fingerId) {
    QueuePointer({PointerInputEvent::Kind::Down, fingerId, position, false});
}

void InputState::PointerMove(Vector2 position, int fingerId) {
    QueuePointer({PointerInputEvent::Kind::Move, fingerId, position, false});
}

void InputState::PointerUp(int fingerId) {
    // The position is resolved when the event is applied: after any queued moves.
    PointerInputEvent e{PointerInputEvent::Kind::Up, fingerId, {}, false};
    e.wherePointerIs = true;
    QueuePointer(e);
}

void InputState::PointerUp(Vector2 position, int fingerId) {
    QueuePointer({PointerInputEvent::Kind::Up, fingerId, position, false});
}

void InputState::Tap(Vector2 position, int fingerId) {
    PointerDown(position, fingerId);
    PointerUp(position, fingerId);
}

void InputState::BeginFrame() {
    // Edges last one frame, so they are cleared even when nothing is queued. held_ carries over.
    down_.reset();
    up_.reset();
    for (const KeyEvent& e : queuedKeys_) {
        size_t k = static_cast<size_t>(e.key);
        if (e.press) {
            // Only a change of state makes an edge: pressing a held key again adds none. A tap on
            // a released key sets down_ and held_, then the release sees held_ and sets up_,
            // leaving both edges and no hold.
            if (!held_[k]) down_[k] = true;
            held_[k] = true;
        } else {
            if (held_[k]) up_[k] = true;
            held_[k] = false;
        }
    }
    queuedKeys_.clear();

    // Ageing runs before the new events so that this frame's events can override the aged phase.
    // Done afterwards, it would turn a fresh Began into Stationary.
    for (Finger& f : fingers_) {
        f.downEdge = false;
        f.upEdge = false;
        f.delta = Vector2::zero();
        if (!f.listed) continue;
        // The finger showed Began last frame although it was already lifted; its postponed Ended
        // appears now and it is unlisted a frame later.
        if (f.endPending) {
            f.endPending = false;
            f.phase = TouchPhase::Ended;
        } else if (f.phase == TouchPhase::Ended || f.phase == TouchPhase::Canceled) {
            f.listed = false;
        } else {
            f.phase = TouchPhase::Stationary;
        }
    }

    frameEvents_.clear();
    // Taken by value because the resolved position is written into the copy that goes to
    // frameEvents_.
    for (PointerInputEvent e : queuedPointers_) {
        // Must come before the indexing of fingers_ below, since QueuePointer stores finger ids
        // unchecked.
        if (!Accepts(e.fingerId)) continue;
        if (e.wherePointerIs) {
            e.position = fingers_[e.fingerId].position;
            e.wherePointerIs = false;
        }
        Apply(e);
        frameEvents_.push_back(e);
    }
    queuedPointers_.clear();
    RebuildTouches();
}

void InputState::Apply(const PointerInputEvent& e) {
    Finger& f = fingers_[e.fingerId];
    switch (e.kind) {
        case PointerInputEvent::Kind::Down:
            if (f.pressed) {
                // A second down without an up: the finger was lifted and put down again.
                f.upEdge = true;
            }
            f.pressed = true;
            f.downEdge = true;
            f.listed = true;
            // For down, up, down in one frame, the first lift left an end pending; keeping it
            // would report Ended next frame while the finger is held.
            f.endPending = false;
            f.phase = TouchPhase::Began;
            f.position = e.position;
            break;
        case PointerInputEvent::Kind::Move:
            // Several moves add up: from x 10 to 14 to 20 gives a delta of 4 + 6 = 10. A Down sets
            // the position without touching delta, so the jump to a new contact point is not
            // counted.
            f.delta += e.position - f.position;
            f.position = e.position;
            // Began outlasts moves made in its own frame. An unpressed finger still changes
            // position, which for finger 0 shows in mousePosition().
            if (f.pressed && f.phase != TouchPhase::Began) f.phase = TouchPhase::Moved;
            break;
        case PointerInputEvent::Kind::Up:
            // A lift without a press changes neither position nor edges, though BeginFrame still
            // records the event in frameEvents_.
            if (!f.pressed) break;
            f.delta += e.position - f.position;
            f.position = e.position;
            f.pressed = false;
            f.upEdge = true;
            // A touch carries one phase per frame, so Ended waits for the next BeginFrame. The up
            // edge is not delayed.
            if (f.phase == TouchPhase::Began)
                f.endPending = true;
            else
                f.phase = TouchPhase::Ended;
            break;
    }
}

void InputState::RebuildTouches() {
    touches_.clear();
    float dt = world_.time().unscaledDeltaTime;
    for (int i = 0; i < kMaxFingers; ++i) {
        const Finger& f = fingers_[i];
        if (!f.listed) continue;
        // Hides fingers that were already down when multi-touch was switched off.
        if (!multiTouchEnabled_ && i != 0) continue;
        Touch t;
        t.fingerId = i;
        t.position = f.position;
        t.deltaPosition = f.delta;
        t.deltaTime = dt;
        t.phase = f.phase;
        touches_.push_back(t);
    }
}

bool InputState::GetKey(KeyCode key) const {
    int k = static_cast<int>(key);
    // An invalid code simply reads as false here, whereas queueing one logs an error.
    return k > 0 && k < kKeyCodeCount && held_[static_cast<size_t>(k)];
}

bool InputState::GetKeyDown(KeyCode key) const {
    int k = static_cast<int>(key);
    return k > 0 && k < kKeyCodeCount && down_[static_cast<size_t>(k)];
}

bool InputState::GetKeyUp(KeyCode key) const {
    int k = static_cast<int>(key);
    return k > 0 && k < kKeyCodeCount && up_[static_cast<size_t>(k)];
}

bool InputState::anyKey() const { return held_.any() || fingers_[0].pressed; }

bool InputState::anyKeyDown() const { return down_.any() || fingers_[0].downEdge; }

bool InputState::GetMouseButton(int button) const { return button == 0 && fingers_[0].pressed; }

bool InputState::GetMouseButtonDown(int button) const { return button == 0 && fingers_[0].downEdge; }

bool InputState::GetMouseButtonUp(int button) const { return button == 0 && fingers_[0].upEdge; }

Vector3 InputState::mousePosition() const {
    return Vector3(fingers_[0].position.x, fingers_[0].position.y, 0.0f);
}

Touch InputState::GetTouch(int index) const {
    if (index < 0 || index >= touchCount()) {
        Debug::LogError("Input.GetTouch: index " + std::to_string(index) + " out of bounds (" +
                        std::to_string(touchCount()) + " touches)");
        return {};
    }
    return touches_[static_cast<size_t>(index)];
}

}  // namespace engine
