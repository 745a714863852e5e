/*
 * Turns finger events, and scripted taps and drags, into handler calls on UI objects. A hit test
 * walks the screen-space canvases from the topmost down and yields the graphic under a point;
 * Press, Move, ProcessDrag and Release then carry one Pointer through its life and look up
 * receivers from that graphic upward. Real fingers come in through ProcessInput in the Input
 * phase, while the scripted calls drive a separate Pointer at once and report the outcome in a
 * ClickResult. Layout has to be settled before a hit test, which reads rects and positions.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/input/InputState.h"
#include "engine/log/Debug.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRegistry.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutSystem.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {

// ---------------------------------------------------------------- dispatch

bool IsLive(Component* c) {
    // A component that is not a Behaviour has no enabled state to ask, so it counts as live.
    auto* b = dynamic_cast<Behaviour*>(c);
    return !b || b->isActiveAndEnabled();
}

template <class H>
bool HasHandler(const GameObject* go) {
    for (const auto& c : go->components())
        if (dynamic_cast<H*>(c.get()) && IsLive(c.get())) return true;
    return false;
}

// The first object from `go` up through its parents with a live H.
template <class H>
GameObject* GetEventHandler(GameObject* go) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        if (HasHandler<H>(t->gameObject())) return t->gameObject();
    return nullptr;
}

// Calls every live H of `go`; false when it has none.
template <class H, class F>
bool Execute(GameObject* go, F&& call) {
    if (!go) return false;
    // Handlers are gathered before the first call, because a call may add or remove components of
    // `go` while the list is being walked.
    std::vector<Ref<Component>> handlers;
    for (const auto& c : go->components())
        if (dynamic_cast<H*>(c.get()) && IsLive(c.get())) handlers.emplace_back(c.get());
    for (auto& ref : handlers) {
        Component* c = ref.get();
        if (!c || !IsLive(c)) continue;  // an earlier handler destroyed or disabled it
        call(*dynamic_cast<H*>(c));
    }
    return !handlers.empty();
}

// The event stops at the nearest object that takes it: a press on a plain label inside a button
// reaches the button, but not a handler on the panel around it.
template <class H, class F>
GameObject* ExecuteHierarchy(GameObject* start, F&& call) {
    GameObject* handler = GetEventHandler<H>(start);
    if (handler) Execute<H>(handler, call);
    return handler;
}

bool Inside(const GameObject* hit, const GameObject* target) {
    return hit == target || hit->transform()->IsChildOf(target->transform());
}

std::string Point(Vector2 p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%g, %g)", static_cast<double>(p.x), static_cast<double>(p.y));
    return buf;
}

// ---------------------------------------------------------------- hit testing

// World placement accumulated down the hierarchy exactly as Transform computes it.
struct Placement {
    Vector3 pos;
    Quaternion rot;
    Vector3 scale{1.0f, 1.0f, 1.0f};
    bool rotated = false;
};

// For a unit quaternion, zero x, y and z leave w at 1 or -1, and both mean no rotation.
bool IsIdentity(const Quaternion& q) { return q.x == 0.0f && q.y == 0.0f && q.z == 0.0f; }

Placement Compose(const Placement& parent, const Transform* t) {
    const Vector3& lp = t->localPosition();
    const Vector3& ls = t->localScale();
    const Quaternion& lr = t->localRotation();
    Placement out;
    Vector3 scaled(parent.scale.x * lp.x, parent.scale.y * lp.y, parent.scale.z * lp.z);
    out.scale = Vector3(parent.scale.x * ls.x, parent.scale.y * ls.y, parent.scale.z * ls.z);
    // Without rotation plain arithmetic does: a parent at x 100 with scale 2 puts a child at local
    // x 10 to 120.
    if (!parent.rotated && IsIdentity(lr)) {
        out.pos = parent.pos + scaled;
        out.rot = parent.rot;
        out.rotated = false;
    } else {
        out.pos = parent.rot * scaled + parent.pos;
        out.rot = parent.rot * lr;
        out.rotated = true;
    }
    return out;
}

// Starting placement for a walk, taken from the canvas's parent. A root canvas has none and starts
// from the default Placement.
Placement WorldPlacement(const Transform* t) {
    Placement p;
    if (!t) return p;
    p.pos = t->position();
    p.rot = t->rotation();
    p.scale = t->lossyScale();
    p.rotated = !IsIdentity(p.rot);
    return p;
}

// The screen point on the element's plane, in its own space.
bool LocalPoint(const Placement& a, Vector2 screen, Vector2& out) {
    float dx = screen.x - a.pos.x;
    float dy = screen.y - a.pos.y;
    if (!a.rotated) {
        if (a.scale.x == 0.0f || a.scale.y == 0.0f) return false;
        out = Vector2(dx / a.scale.x, dy / a.scale.y);
        return true;
    }
    // c0 and c1 are where the element's x and y axes land on the screen, and the result solves
    // (dx, dy) = x * c0 + y * c1. With a quarter turn around z at scale 1, c0 is (0, 1), c1 is
    // (-1, 0) and det is 1, so an offset of (0, 5) becomes local (5, 0).
    Vector3 c0 = a.rot * Vector3(a.scale.x, 0.0f, 0.0f);
    Vector3 c1 = a.rot * Vector3(0.0f, a.scale.y, 0.0f);
    float det = c0.x * c1.y - c1.x * c0.y;
    // Close to zero when the element is seen edge-on or has a zero scale; no local point can be
    // solved for then.
    if (Mathf::Abs(det) < 1e-12f) return false;
    out = Vector2((dx * c1.y - c1.x * dy) / det, (c0.x * dy - dx * c0.y) / det);
    return true;
}

// Settles for the groups above a canvas what Walk then continues downward: the nearest enabled
// group that either does not block raycasts or ignores its parents decides.
bool GroupsBlockRaycasts(const Transform* t) {
    for (; t; t = t->parent()) {
        const RectTransform* rt = RectTransform::Of(t);
        const CanvasGroup* g = rt ? rt->parts().group : nullptr;
        if (!g || !g->isActiveAndEnabled()) continue;
        if (!g->blocksRaycasts()) return false;
        if (g->ignoreParentGroups()) return true;
    }
    return true;
}

}  // namespace

// One canvas's walk: the last hit in hierarchy (pre-)order is the topmost.
struct EventSystem::Visit {
    Vector2 point;
    Canvas* canvas;
    Graphic* best = nullptr;
    std::vector<RaycastResult>* all = nullptr;

    // `parent` and `blocks` carry the world placement and the group state down, so an element
    // needs no climb back to the root.
    void Walk(RectTransform* rt, const Placement& parent, bool blocks) {
        GameObject* go = rt->gameObject();
        if (!go->activeInHierarchy()) return;
        const UiParts& parts = rt->parts();
        // An overriding nested canvas has its own entry in DrawOrder and its own walk; entering it
        // here would hit its graphics twice, and at the wrong depth.
        if (parts.canvas && parts.canvas != canvas &&
            (!parts.canvas->enabled() || parts.canvas->overrideSorting()))
            return;  // not drawn, or drawn on its own
        Placement here = Compose(parent, rt);
        // A group that ignores its parents restarts the flag; otherwise one false above keeps the
        // subtree out.
        if (const CanvasGroup* g = parts.group; g && g->isActiveAndEnabled())
            blocks = g->ignoreParentGroups() ? g->blocksRaycasts() : blocks && g->blocksRaycasts();
        bool clips = (parts.mask && parts.mask->isActiveAndEnabled()) ||
                     (parts.rectMask && parts.rectMask->isActiveAndEnabled());
        Graphic* g = parts.graphic;
        bool candidate = g && blocks && g->raycastTarget() && g->isActiveAndEnabled();
        if (clips || candidate) {
            Vector2 local;
            bool onPlane = LocalPoint(here, point, local);
            // A mask also clips its own graphic, as this return comes before the candidate test.
            if (clips && (!onPlane || !rt->rect().Contains(local))) return;  // clipped with its subtree
            if (candidate && onPlane && g->HitsLocalPoint(local, rt->rect())) {
                best = g;
                if (all) all->push_back({go, g, canvas});
            }
        }
        // Children come after their parent and in sibling order, so a later hit lies on top. A
        // child without a RectTransform ends the descent there.
        for (Transform* child : rt->children())
            if (RectTransform* c = RectTransform::Of(child)) Walk(c, here, blocks);
    }
};

EventSystem::EventSystem(World& world)
    : world_(world), input_(world.Get<InputState>()), registry_(world.Get<CanvasRegistry>()) {
    // After InputState's own hook (made first, above), so this frame's fingers are known.
    world_.AddPhaseHook(Phase::Input, this, [this] { ProcessInput(); });
}

// The hook captures `this`, so it must not outlive the object.
EventSystem::~EventSystem() { world_.RemovePhaseHooks(this); }

const ScreenMetrics& EventSystem::screen() const { return registry_.screen(); }
void EventSystem::SetScreen(const ScreenMetrics& metrics) { registry_.SetScreen(metrics); }
void EventSystem::SetScreenSize(float width, float height) { registry_.SetScreenSize(width, height); }
void EventSystem::SetSafeArea(const Rect& safeArea) { registry_.SetSafeArea(safeArea); }

void EventSystem::EnsureLayout() { world_.Get<LayoutSystem>().Run(); }

Graphic* EventSystem::Cast(Vector2 screenPoint, std::vector<RaycastResult>* all) {
    const std::vector<Canvas*>& order = registry_.DrawOrder();
    for (size_t i = order.size(); i-- > 0;) {
        Canvas* canvas = order[i];
        if (!canvas->isScreenSpace()) continue;
        RectTransform* rt = canvas->rectTransform();
        if (!rt) continue;
        Visit v{screenPoint, canvas};
        size_t first = all ? all->size() : 0;
        v.all = all;
        // A nested canvas inherits placement and group state from the elements above it, which
        // this walk does not visit.
        v.Walk(rt, WorldPlacement(rt->parent()), GroupsBlockRaycasts(rt->parent()));
        if (all) {
            // Walk appends bottom first, so only this canvas's part is turned round: hits A, B of
            // the top canvas become B, A, and C, D of the next one follow as D, C.
            std::reverse(all->begin() + static_cast<long>(first), all->end());
        } else if (v.best) {
            return v.best;
        }
    }
    return all && !all->empty() ? all->front().graphic : nullptr;
}

Graphic* EventSystem::RaycastTop(Vector2 screenPoint) { return Cast(screenPoint, nullptr); }

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) {
    std::vector<RaycastResult> out;
    Cast(screenPoint, &out);
    return out;
}

// ---------------------------------------------------------------- pointer flow

void EventSystem::Sync(Pointer& p) {
    // Handlers get plain pointers through `data`, while the Pointer holds Refs that turn null when
    // their object is destroyed. The copy has to be repeated whenever a Ref was reassigned or a
    // handler may have destroyed something, or `data` goes stale.
    p.data.pointerPress = p.press.get();
    p.data.rawPointerPress = p.rawPress.get();
    p.data.pointerDrag = p.drag.get();
    p.data.pointerEnter = p.over.get();
    p.data.pointerCurrentRaycast = p.over.get();
}

void EventSystem::DeselectIfSelectionChanged(GameObject* hit) {
    // Compares the nearest Selectable at or above the hit with the selection. Pressing empty space
    // gives null and so clears it; a new selection is not made here.
    GameObject* selectable = GetEventHandler<Selectable>(hit);
    if (selectable != selected_.get()) SetSelectedGameObject(nullptr);
}

void EventSystem::Press(Pointer& p, Vector2 position, GameObject* hit) {
    PointerEventData& d = p.data;
    d.position = position;
    d.delta = Vector2::zero();
    d.pressPosition = position;
    d.eligibleForClick = true;
    d.dragging = false;
    d.useDragThreshold = true;
    d.used = false;
    d.pointerPressRaycast = hit;
    p.pressed = true;
    p.over = hit;
    p.press = nullptr;
    p.rawPress = hit;
    p.drag = nullptr;
    Sync(p);
    DeselectIfSelectionChanged(hit);
    GameObject* pressed =
        ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    // With no down handler, the object that would take a click is recorded as pressed, since
    // Release clicks only what was pressed.
    if (!pressed) pressed = GetEventHandler<IPointerClickHandler>(hit);
    double now = world_.time().unscaledTime;
    // Presses of one object less than 0.3 s after the previous press add up: presses at 1.0, 1.2
    // and 1.6 s count 1, 2 and 1. Unscaled time keeps this independent of the game's time scale.
    d.clickCount =
        (pressed && pressed == p.lastPress.get() && now - d.clickTime < 0.3f) ? d.clickCount + 1 : 1;
    d.clickTime = now;
    p.press = pressed;
    p.lastPress = pressed;
    p.drag = GetEventHandler<IDragHandler>(hit);
    Sync(p);
    // Runs before any movement, so a handler can still clear useDragThreshold, which was reset to
    // true above.
    if (GameObject* drag = p.drag.get())
        Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

void EventSystem::Move(Pointer& p, Vector2 position) {
    p.data.delta = position - p.data.position;
    p.data.position = position;
    Graphic* g = RaycastTop(position);
    p.over = g ? g->gameObject() : nullptr;
    Sync(p);
}

void EventSystem::StartDrag(Pointer& p) {
    PointerEventData& d = p.data;
    GameObject* drag = p.drag.get();
    if (!drag || d.dragging) return;
    // OnBeginDrag still sees `dragging` false. An object without a begin handler starts dragging
    // all the same.
    Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
    d.dragging = true;
}

// An object that is both pressed and dragged keeps its press, so it can still get a click at the
// release.
void EventSystem::TakePointerForDrag(Pointer& p) {
    // A drag takes the pointer from what it pressed: that press will not click.
    if (p.press.get() == p.drag.get()) return;
    Execute<IPointerUpHandler>(p.press.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(p.data); });
    p.data.eligibleForClick = false;
    p.press = nullptr;
    p.rawPress = nullptr;
    Sync(p);
}

void EventSystem::ProcessDrag(Pointer& p, bool useThreshold) {
    PointerEventData& d = p.data;
    if (!p.drag || !d.IsPointerMoving()) return;
    if (!d.dragging) {
        // The distance is measured from the press point, and squares avoid a root: with a
        // threshold of 10, an offset of (6, 8) gives 100 >= 100 and starts the drag.
        float threshold = useThreshold && d.useDragThreshold ? dragThreshold_ : 0.0f;
        if ((d.pressPosition - d.position).sqrMagnitude() >= threshold * threshold) StartDrag(p);
    }
    if (!d.dragging) return;
    TakePointerForDrag(p);
    Execute<IDragHandler>(p.drag.get(), [&](IDragHandler& h) { h.OnDrag(d); });
}

GameObject* EventSystem::Release(Pointer& p, Vector2 position) {
    PointerEventData& d = p.data;
    if (!(position == d.position)) Move(p, position);
    Sync(p);
    Execute<IPointerUpHandler>(p.press.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    // Read again: the up handler may have destroyed what was pressed or is under the pointer.
    GameObject* pressed = p.press.get();
    GameObject* clicked = nullptr;
    // A click needs the object that would take it under the pointer now to be the one pressed, so
    // sliding off a button before lifting cancels it.
    GameObject* clickHandler = GetEventHandler<IPointerClickHandler>(p.over.get());
    if (pressed && pressed == clickHandler && d.eligibleForClick) {
        Execute<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
        clicked = pressed;
    }
    // Handlers run in the order up, click, end drag, and `dragging` is cleared only after them.
    if (GameObject* drag = p.drag.get(); drag && d.dragging)
        Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    // clickCount, clickTime and lastPress are left alone, as the next press counts on from them.
    d.eligibleForClick = false;
    d.dragging = false;
    p.pressed = false;
    p.press = nullptr;
    p.rawPress = nullptr;
    p.drag = nullptr;
    Sync(p);
    return clicked;
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    if (selecting_) return;  // a deselect callback selecting something else
    if (go == selected_.get()) return;
    selecting_ = true;
    Ref<GameObject> old = selected_;
    // Changed before the callbacks run, so OnDeselect and OnSelect both find the new object
    // selected.
    selected_ = go;
    if (GameObject* o = old.get())
        for (Selectable* s : o->GetComponents<Selectable>()) s->OnDeselect();
    if (go)
        for (Selectable* s : go->GetComponents<Selectable>()) s->OnSelect();
    selecting_ = false;
}

// ---------------------------------------------------------------- the input module

void EventSystem::ProcessInput() {
    if (!processPointerInput_) return;
    const auto& events = input_.pointerEventsThisFrame();
    bool any = false;
    // fromUi events come from the scripted calls, which run their handlers themselves; handling
    // them here would click twice.
    for (const PointerInputEvent& e : events) any |= !e.fromUi;
    if (!any) return;
    EnsureLayout();
    for (const PointerInputEvent& e : events) {
        if (e.fromUi || e.fingerId < 0 || e.fingerId >= 10) continue;
        Pointer& p = fingers_[e.fingerId];
        p.data.pointerId = e.fingerId;
        switch (e.kind) {
            case PointerInputEvent::Kind::Down: {
                // A second Down without an Up ends the old press first, so its handlers get their
                // OnPointerUp.
                if (p.pressed) Release(p, p.data.position);
                Graphic* g = RaycastTop(e.position);
                Press(p, e.position, g ? g->gameObject() : nullptr);
                break;
            }
            case PointerInputEvent::Kind::Move:
                if (!p.pressed) break;
                Move(p, e.position);
                ProcessDrag(p, true);
                break;
            case PointerInputEvent::Kind::Up:
                if (!p.pressed) break;
                // An Up at a new position counts as a last move, so a quick swipe with no Move
                // event can still start its drag.
                if (!(e.position == p.data.position)) {
                    Move(p, e.position);
                    ProcessDrag(p, true);
                }
                Release(p, e.position);
                break;
        }
    }
}

// ---------------------------------------------------------------- scripted pointer

void EventSystem::QueueInput(PointerInputEvent::Kind kind, Vector2 position) {
    PointerInputEvent e;
    e.kind = kind;
    e.fingerId = 0;
    e.position = position;
    // Marks the event so that ProcessInput skips it.
    e.fromUi = true;
    input_.QueuePointer(e);
}

Vector2 EventSystem::ScreenCenterOf(const RectTransform* rect) {
    Vector3 c = rect->WorldCenter();
    return Vector2(c.x, c.y);
}

// Returns an empty string when the target can be pointed at, otherwise the reason. `center` is
// written just before the screen test, so an off-screen target sets it as well.
std::string EventSystem::CheckTarget(GameObject* target, Vector2& center) {
    if (!target) return "no target";
    std::string path = "'" + PathOf(target) + "'";
    if (target->IsPendingDestroy()) return path + " is being destroyed";
    if (!target->activeInHierarchy()) return path + " is not active";
    RectTransform* rt = RectTransform::Of(target->transform());
    if (!rt) return path + " is not a UI element";
    EnsureLayout();
    Canvas* canvas = rt->rootCanvas();
    if (!canvas || !canvas->isActiveAndEnabled()) return path + " is not on an enabled canvas";
    if (!canvas->isScreenSpace()) return path + " is on a world-space canvas";
    center = ScreenCenterOf(rt);
    const ScreenMetrics& s = registry_.screen();
    // The upper edges are outside: on a 750 wide screen x 749.5 passes and 750 does not. The
    // negated form also turns away NaN.
    if (!(center.x >= 0.0f && center.y >= 0.0f && center.x < s.size.x && center.y < s.size.y))
        return path + " is off the screen at " + Point(center);
    return {};
}

// False means the target cannot be pointed at and nothing was queued. With nothing under the point
// it still returns true, leaving aim.hit empty and the reason in `r`; the caller decides whether
// to press.
bool EventSystem::PutFingerOn(GameObject* target, ClickResult& r, Aim& aim) {
    r.reason = CheckTarget(target, aim.center);
    if (!r.reason.empty()) return false;
    if (scripted_.pressed) Release(scripted_, scripted_.data.position);  // a second tap lifts the first
    scripted_.data.pointerId = 0;
    QueueInput(PointerInputEvent::Kind::Down, aim.center);
    Graphic* g = RaycastTop(aim.center);
    aim.hit = g ? g->gameObject() : nullptr;
    if (aim.hit) {
        // Read before handlers run, since they may move, rename or destroy the objects the later
        // messages speak of.
        aim.inside = Inside(aim.hit.get(), target);
        aim.targetPath = PathOf(target);
        aim.hitPath = PathOf(aim.hit.get());
    } else {
        r.reason = "nothing takes pointer events at " + Point(aim.center) + " over '" + PathOf(target) + "'";
    }
    return true;
}

// Fills in the result from what PutFingerOn found. The first obstacle wins: covered, then no
// handler, then not interactable; `delivered` needs none of them.
void EventSystem::Judge(ClickResult& r, const Aim& aim, GameObject* handler, bool interactable,
                        const char* what) {
    if (!aim.hit) return;  // the reason is said already
    if (!aim.inside) {
        r.blockedBy = aim.hit.get();
        r.reason = "'" + aim.targetPath + "' is covered by '" + aim.hitPath + "'";
    } else if (!handler) {
        r.reason = "nothing at or above '" + aim.hitPath + "' takes " + what;
    } else if (!interactable) {
        r.receiver = handler;
        r.reason = "'" + PathOf(handler) + "' is not interactable";
    } else {
        r.delivered = true;
    }
}

ClickResult EventSystem::Click(GameObject* target) {
    ClickResult r;
    Aim aim;
    if (!PutFingerOn(target, r, aim)) return r;
    QueueInput(PointerInputEvent::Kind::Up, aim.center);
    if (!aim.hit) return r;
    // What would take the click, read before any handler runs.
    GameObject* clickHandler = GetEventHandler<IPointerClickHandler>(aim.hit.get());
    const Selectable* control = clickHandler ? clickHandler->GetComponent<Selectable>() : nullptr;
    bool interactable = !control || control->IsInteractable();
    Ref<GameObject> handler(clickHandler);
    Press(scripted_, aim.center, aim.hit.get());
    Ref<GameObject> clicked(Release(scripted_, aim.center));
    r.clicked = static_cast<bool>(clicked);
    r.receiver = clicked.get();
    Judge(r, aim, handler.get(), interactable, "clicks");
    // The press settled on another object than the click handler, for example on a label with its
    // own down handler inside a button.
    if (r.delivered && !clicked) {
        r.delivered = false;
        r.reason = "the press and the release of '" + aim.targetPath + "' went to different handlers";
    }
    return r;
}

ClickResult EventSystem::ClickAt(Vector2 point) {
    ClickResult r;
    EnsureLayout();
    QueueInput(PointerInputEvent::Kind::Down, point);
    QueueInput(PointerInputEvent::Kind::Up, point);
    Graphic* g = RaycastTop(point);
    if (!g) {
        r.reason = "nothing takes pointer events at " + Point(point);
        return r;
    }
    if (scripted_.pressed) Release(scripted_, scripted_.data.position);
    Press(scripted_, point, g->gameObject());
    r.receiver = Release(scripted_, point);
    r.clicked = r.receiver != nullptr;
    // There is no target to compare with: whichever object takes the click is the receiver, and
    // its interactable state is not looked at.
    r.delivered = r.clicked;
    if (!r.clicked) r.reason = "nothing at " + Point(point) + " took the click";
    return r;
}

ClickResult EventSystem::PointerDown(GameObject* target) {
    ClickResult r;
    Aim aim;
    if (!PutFingerOn(target, r, aim)) return r;
    Press(scripted_, aim.center, aim.hit.get());  // the finger is down even over nothing
    GameObject* handler = scripted_.press.get();
    const Selectable* control = handler ? handler->GetComponent<Selectable>() : nullptr;
    r.receiver = handler;
    Judge(r, aim, handler, !control || control->IsInteractable(), "the press");
    return r;
}

ClickResult EventSystem::PointerUp(GameObject* target) {
    ClickResult r;
    if (!scripted_.pressed) {
        r.reason = "the pointer is not down";
        return r;
    }
    Vector2 at = scripted_.data.position;
    if (target) {
        r.reason = CheckTarget(target, at);
        // A bad target does not stop the release; its reason stays and keeps `delivered` false.
        if (!r.reason.empty()) at = scripted_.data.position;  // lifted where it is
    }
    QueueInput(PointerInputEvent::Kind::Up, at);
    Ref<GameObject> pressed = scripted_.press;
    GameObject* clicked = Release(scripted_, at);
    r.receiver = pressed.get();
    r.clicked = clicked != nullptr;
    if (r.reason.empty()) {
        if (!pressed)
            r.reason = "nothing took the press";
        else
            r.delivered = true;
    }
    return r;
}

ClickResult EventSystem::BeginDrag(GameObject* target) {
    ClickResult r;
    Aim aim;
    if (!PutFingerOn(target, r, aim)) return r;
    Press(scripted_, aim.center, aim.hit.get());
    GameObject* drag = scripted_.drag.get();
    r.receiver = drag;
    if (drag) {
        // Started directly, without the threshold or any movement; OnDrag first comes with DragBy.
        StartDrag(scripted_);
        TakePointerForDrag(scripted_);
    }
    Judge(r, aim, drag, true, "drags");
    return r;
}

ClickResult EventSystem::DragBy(Vector2 delta) {
    ClickResult r;
    if (!scripted_.pressed) {
        r.reason = "no drag in progress";
        return r;
    }
    Vector2 to = scripted_.data.position + delta;
    QueueInput(PointerInputEvent::Kind::Move, to);
    Move(scripted_, to);
    GameObject* drag = scripted_.drag.get();
    r.receiver = drag;
    if (drag && scripted_.data.dragging) {
        // Sent directly rather than through ProcessDrag, so a zero delta reaches the handler too.
        Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(scripted_.data); });
        r.delivered = true;
    } else {
        r.reason = "nothing is being dragged";
    }
    return r;
}

ClickResult EventSystem::EndDrag() {
    ClickResult r;
    if (!scripted_.pressed) {
        r.reason = "no drag in progress";
        return r;
    }
    // Both are read before Release resets them.
    GameObject* drag = scripted_.drag.get();
    bool dragging = scripted_.data.dragging;
    r.receiver = drag;
    QueueInput(PointerInputEvent::Kind::Up, scripted_.data.position);
    r.clicked = Release(scripted_, scripted_.data.position) != nullptr;
    r.delivered = drag && dragging;
    if (!r.delivered) r.reason = "nothing was being dragged";
    return r;
}

ClickResult EventSystem::Drag(GameObject* target, Vector2 delta) {
    // The caller gets the result of this first step; those of DragBy and EndDrag are dropped.
    ClickResult r = BeginDrag(target);
    if (!scripted_.pressed) return r;
    DragBy(delta);
    EndDrag();
    return r;
}

template <class F>
ClickResult EventSystem::AtPath(std::string_view path, F&& act) {
    GameObject* go = FindByPath(path);
    if (!go) return ClickResult{false, nullptr, nullptr, "no object at '" + std::string(path) + "'"};
    return act(go);
}

ClickResult EventSystem::Click(std::string_view path) {
    return AtPath(path, [this](GameObject* go) { return Click(go); });
}
ClickResult EventSystem::PointerDown(std::string_view path) {
    return AtPath(path, [this](GameObject* go) { return PointerDown(go); });
}
ClickResult EventSystem::PointerUp(std::string_view path) {
    return AtPath(path, [this](GameObject* go) { return PointerUp(go); });
}
ClickResult EventSystem::Drag(std::string_view path, Vector2 delta) {
    return AtPath(path, [this, delta](GameObject* go) { return Drag(go, delta); });
}

// ---------------------------------------------------------------- paths

GameObject* EventSystem::FindByPath(std::string_view path) const {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    if (path.empty()) return nullptr;
    // "HUD/Panel/Play" splits into the root name HUD and the rest Panel/Play; with no slash the
    // whole path is the root name.
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    GameObject* fallback = nullptr;
    for (Transform* r : world_.roots()) {
        if (r->gameObject()->name() != rootName) continue;
        Transform* t = rest.empty() ? r : r->Find(rest);
        if (!t) continue;
        // Roots may share a name, so an active match is preferred and the first inactive one is
        // kept in case there is none.
        if (t->gameObject()->activeInHierarchy()) return t->gameObject();
        if (!fallback) fallback = t->gameObject();
    }
    return fallback;
}

// Builds the form FindByPath reads, root first. Siblings with equal names give equal paths, so the
// way back may end at another object.
std::string EventSystem::PathOf(const GameObject* go) {
    if (!go) return {};
    std::string path(go->name());
    for (const Transform* t = go->transform()->parent(); t; t = t->parent())
        path = std::string(t->gameObject()->name()) + "/" + path;
    return path;
}

}  // namespace engine
