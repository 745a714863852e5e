#pragma once
// Pointer events of the UI: hit testing and delivery.
//
// A pointer at a screen point hits the topmost raycast target there, in draw order: canvases by
// sorting order then hierarchy order, and inside a canvas the hierarchy order (a parent under its
// children, later siblings over earlier ones). Inactive objects, disabled graphics, graphics
// with raycastTarget off and graphics under a canvas group that does not block raycasts take
// nothing; a mask clips what is under it to its rect. So a full-screen image with raycastTarget
// (the input lock's mask, a guide's dim) blocks everything drawn before it and nothing drawn
// after it.
//
// From the hit graphic the event goes up the parents to the first object that handles it
// (a Button, a Toggle, an EventTrigger, a game behaviour implementing a handler interface).
// A control that is not interactable takes the event and does nothing with it.
//
// Scripted pointers (tests, the play bot):
//   Click(target) taps the centre of the target as a finger would: the tap goes to whatever is
//   on top there. The result says whether the target (or its handling parent) got the click,
//   what got it and what blocked it. The tap is also the primary pointer of the next frame
//   (pressed and released there at that point, in pixels), as a real touch is.
//   PointerDown / PointerUp do the two halves; a click follows the up when both went to the same
//   handler. Drag(target, delta) presses at the centre, begins a drag at once, drags by delta in
//   one move, ends the drag and releases: everything within the call. BeginDrag, DragBy and
//   EndDrag do the same spread over frames (a scroll view then measures a velocity and keeps
//   moving after the release).
// Real pointers: the fingers scripted on InputState are hit-tested and delivered at the start of
// each frame, with a drag threshold, as the platform's input module does.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/ScreenMetrics.h"

namespace engine {

class Canvas;
class CanvasRegistry;
class Graphic;
class RectTransform;

struct ClickResult {
    // The target, or the parent handling it, received the event and acted on it.
    bool delivered = false;
    // What handled the event (a blocker's own handler, when blocked), or null.
    GameObject* receiver = nullptr;
    // The object on top at the target's centre when it is not the target or inside it.
    GameObject* blockedBy = nullptr;
    // Empty when delivered; otherwise why not, naming objects by path.
    std::string reason;
    // A click was raised (PointerUp, Click).
    bool clicked = false;

    explicit operator bool() const { return delivered; }
};

struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
};

class EventSystem : public WorldService {
  public:
    explicit EventSystem(World& world);
    ~EventSystem() override;
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // ---- the screen (kept by the canvas registry)
    const ScreenMetrics& screen() const;
    void SetScreen(const ScreenMetrics& metrics);
    void SetScreenSize(float width, float height);
    void SetSafeArea(const Rect& safeArea);

    // ---- hit testing
    // The topmost raycast target at a screen point (pixels), or null.
    Graphic* RaycastTop(Vector2 screenPoint);
    // Every raycast target at the point, topmost first.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);

    // ---- scripted pointer
    ClickResult Click(GameObject* target);
    ClickResult Click(std::string_view path);
    // A tap at a screen point.
    ClickResult ClickAt(Vector2 screenPoint);
    ClickResult PointerDown(GameObject* target);
    ClickResult PointerDown(std::string_view path);
    // Releases over the target's centre, or where the pointer went down (null target).
    ClickResult PointerUp(GameObject* target = nullptr);
    ClickResult PointerUp(std::string_view path);
    ClickResult Drag(GameObject* target, Vector2 delta);
    ClickResult Drag(std::string_view path, Vector2 delta);
    ClickResult BeginDrag(GameObject* target);
    ClickResult DragBy(Vector2 delta);
    ClickResult EndDrag();

    // An object by path from a root ("Canvas/Popup/OkButton"), inactive ones included (an active
    // one is preferred when several match). Null when there is none.
    GameObject* FindByPath(std::string_view path) const;
    static std::string PathOf(const GameObject* go);
    // The screen point a scripted pointer uses for the target: its rect's centre in pixels.
    static Vector2 ScreenCenterOf(const RectTransform* rect);

    // ---- selection
    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(GameObject* go);

    // ---- the input module
    bool processPointerInput() const { return processPointerInput_; }
    void SetProcessPointerInput(bool value) { processPointerInput_ = value; }
    float pixelDragThreshold() const { return dragThreshold_; }
    void SetPixelDragThreshold(float pixels) { dragThreshold_ = pixels; }

  private:
    struct Pointer {
        PointerEventData data;
        bool pressed = false;
        Ref<GameObject> press;
        Ref<GameObject> rawPress;
        Ref<GameObject> drag;
        Ref<GameObject> over;
        Ref<GameObject> lastPress;  // for counting repeated taps
    };
    struct Visit;
    // Where a scripted finger lands on a target, and what it finds there.
    struct Aim {
        Vector2 center;
        Ref<GameObject> hit;
        bool inside = false;
        std::string targetPath;
        std::string hitPath;
    };

    void ProcessInput();
    void EnsureLayout();
    Graphic* Cast(Vector2 screenPoint, std::vector<RaycastResult>* all);
    void Sync(Pointer& p);
    void Press(Pointer& p, Vector2 position, GameObject* hit);
    void Move(Pointer& p, Vector2 position);
    void ProcessDrag(Pointer& p, bool useThreshold);
    void StartDrag(Pointer& p);
    void TakePointerForDrag(Pointer& p);
    // Returns the object that was clicked, if any.
    GameObject* Release(Pointer& p, Vector2 position);
    void DeselectIfSelectionChanged(GameObject* hit);
    // Refusals shared by the scripted calls; empty when the target can be pointed at.
    std::string CheckTarget(GameObject* target, Vector2& center);
    // Puts the scripted finger down on the target's centre (as input for the next frame) and
    // hit-tests there; false, with the reason, when the target cannot be pointed at.
    bool PutFingerOn(GameObject* target, ClickResult& r, Aim& aim);
    // The verdict on a scripted event: blocked, not handled, not interactable or delivered.
    void Judge(ClickResult& r, const Aim& aim, GameObject* handler, bool interactable, const char* what);
    template <class F>
    ClickResult AtPath(std::string_view path, F&& act);
    void QueueInput(PointerInputEvent::Kind kind, Vector2 position);

    World& world_;
    InputState& input_;
    CanvasRegistry& registry_;
    Pointer fingers_[10];
    Pointer scripted_;
    Ref<GameObject> selected_;
    bool selecting_ = false;
    bool processPointerInput_ = true;
    float dragThreshold_ = 10.0f;
};

}  // namespace engine
