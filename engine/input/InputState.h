#pragma once
// The state of the keys, the primary pointer and the touches of one World, scripted frame by frame.
//
// Tests and the play bot press and release keys and move fingers between frames; the events they
// queue are applied in order at the start of the next frame (Phase::Input), and the edges computed
// there last exactly that frame:
//  - GetKeyDown / GetMouseButtonDown are true in the one frame where the press was applied,
//    GetKeyUp / GetMouseButtonUp in the one frame of the release. A press and a release queued for
//    the same frame (a tap) give both edges in that frame; the key is then not held.
//  - The primary pointer (mouse button 0, mousePosition) is finger 0.
//  - Touches carry one phase per frame: Began, then Moved or Stationary, then Ended. A finger put
//    down and lifted within one frame shows Began in that frame and Ended in the next.
//  - With multi-touch off (the default is on), only finger 0 is reported and other fingers are
//    ignored.
//
// Positions are in screen pixels, origin at the bottom-left corner.

#include <bitset>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;  // moved since the last frame
    float deltaTime = 0.0f;
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

// One scripted pointer event as applied in a frame. `fromUi` marks the events that the UI's
// EventSystem queued for its own clicks: it has delivered them already and does not again.
struct PointerInputEvent {
    enum class Kind { Down, Move, Up };
    Kind kind = Kind::Down;
    int fingerId = 0;
    Vector2 position;
    bool fromUi = false;
    // Up only: lift the finger where it is when the event is applied (position is ignored).
    bool wherePointerIs = false;
};

class InputState : public WorldService {
  public:
    static constexpr int kMaxFingers = 10;

    explicit InputState(World& world);
    ~InputState() override;
    InputState(const InputState&) = delete;
    InputState& operator=(const InputState&) = delete;

    // ---- scripting (applied at the start of the next frame)
    void PressKey(KeyCode key);
    void ReleaseKey(KeyCode key);
    // Press and release in the same frame.
    void TapKey(KeyCode key);
    void PointerDown(Vector2 position, int fingerId = 0);
    void PointerMove(Vector2 position, int fingerId = 0);
    // Lifts the finger where it is, or at `position`.
    void PointerUp(int fingerId = 0);
    void PointerUp(Vector2 position, int fingerId = 0);
    // Down and up at the same place in the same frame.
    void Tap(Vector2 position, int fingerId = 0);
    void QueuePointer(const PointerInputEvent& event);

    // ---- reading (the Input facade forwards here)
    bool GetKey(KeyCode key) const;
    bool GetKeyDown(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;
    bool anyKey() const;
    bool anyKeyDown() const;
    // Button 0 is the primary pointer; the other buttons are never pressed on a phone.
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    Vector3 mousePosition() const;
    int touchCount() const { return static_cast<int>(touches_.size()); }
    // Out of range: an error line and a default touch.
    Touch GetTouch(int index) const;
    const std::vector<Touch>& touches() const { return touches_; }
    bool multiTouchEnabled() const { return multiTouchEnabled_; }
    void SetMultiTouchEnabled(bool enabled) { multiTouchEnabled_ = enabled; }

    // The pointer events applied in this frame, in order (the EventSystem reads them).
    const std::vector<PointerInputEvent>& pointerEventsThisFrame() const { return frameEvents_; }

    // Applies the queued events and computes this frame's edges. The World runs it in
    // Phase::Input; call it directly only when driving input without stepping a World.
    void BeginFrame();

  private:
    struct KeyEvent {
        KeyCode key;
        bool press;
    };
    struct Finger {
        bool pressed = false;
        bool downEdge = false;
        bool upEdge = false;
        bool listed = false;      // reported as a touch this frame
        bool endPending = false;  // lifted in the frame it began: Ended next frame
        Vector2 position;
        Vector2 delta;
        TouchPhase phase = TouchPhase::Began;
    };
    static bool ValidKey(KeyCode key);
    bool Accepts(int fingerId) const;
    void Apply(const PointerInputEvent& e);
    void RebuildTouches();

    World& world_;
    std::bitset<kKeyCodeCount> held_;
    std::bitset<kKeyCodeCount> down_;
    std::bitset<kKeyCodeCount> up_;
    std::vector<KeyEvent> queuedKeys_;
    std::vector<PointerInputEvent> queuedPointers_;
    std::vector<PointerInputEvent> frameEvents_;
    Finger fingers_[kMaxFingers];
    std::vector<Touch> touches_;
    bool multiTouchEnabled_ = true;
};

}  // namespace engine
