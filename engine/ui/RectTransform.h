#pragma once
// The placement of a UI element: a rectangle relative to its parent's rectangle.
//
// The anchors (anchorMin, anchorMax, 0..1 of the parent's rect) say which part of the parent the
// element follows; anchoredPosition is the pivot's offset from the anchor reference point;
// sizeDelta is how much larger than the anchored area the element is. rect() is in the
// element's own space, around its pivot. The anchored values are the truth: when a parent's rect
// changes, its children keep their anchoredPosition and sizeDelta, and their local positions follow.
// Setting the local position (or the world position) updates anchoredPosition. Reparenting
// that keeps the world placement (SetParent(p, true)) keeps the place on screen; reparenting
// that keeps the local values (SetParent(p, false)) keeps the anchored values, so an element
// anchored to a corner or stretched over its parent keeps doing so in the new parent.
//
// Added with go->AddComponent<RectTransform>(), which replaces the object's Transform (its
// children and local placement are kept). Adding it a second time resets the rect; use Ensure.
// UI components add it themselves when it is missing.
//
// On a screen-space canvas the world space is the screen in pixels: world positions and corners
// are pixel positions, origin at the bottom-left corner of the screen.

#include <typeinfo>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Canvas;
class CanvasGroup;
class ContentSizeFitter;
class Graphic;
class ILayoutElement;
class LayoutElement;
class LayoutGroup;
class LayoutSystem;
class Mask;
class RectMask2D;
class UIBehaviour;

// The UI components of one object, registered by the components themselves so that hit testing
// and layout never search components by type.
struct UiParts {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    CanvasGroup* group = nullptr;
    Mask* mask = nullptr;
    RectMask2D* rectMask = nullptr;
    LayoutGroup* layoutGroup = nullptr;
    ContentSizeFitter* fitter = nullptr;
    LayoutElement* layoutElement = nullptr;
    std::vector<ILayoutElement*> layoutElements;
};

class RectTransform : public Transform {
  public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    RectTransform() = default;
    ~RectTransform() override;

    // The object's RectTransform, added when it has none (an existing one is kept as it is).
    static RectTransform* Ensure(GameObject* go);
    // The transform as a RectTransform, or null when it is a plain Transform. A typeid test, not
    // a dynamic_cast: the hit test and the layout ask this of every element they pass.
    static RectTransform* Of(Transform* t) {
        return t && typeid(*t) == typeid(RectTransform) ? static_cast<RectTransform*>(t) : nullptr;
    }
    static const RectTransform* Of(const Transform* t) {
        return t && typeid(*t) == typeid(RectTransform) ? static_cast<const RectTransform*>(t) : nullptr;
    }

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    // Lower-left and upper-right corners relative to the anchors.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);

    // The rectangle in the element's own space (canvas units under an unscaled parent chain).
    Rect rect() const { return rect_; }
    // Sets the size along an axis, keeping the anchors (sizeDelta takes the difference).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors the element to one edge of its parent at `inset` from it, with that size.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Sets anchors, size and position in one go (layout groups and fitters drive children so).
    void SetDrivenPlacement(Vector2 anchorMin, Vector2 anchorMax, Vector2 sizeDelta,
                            Vector2 anchoredPosition);

    // Corners in the order bottom-left, top-left, top-right, bottom-right.
    void GetLocalCorners(Vector3 corners[4]) const;
    void GetWorldCorners(Vector3 corners[4]) const;
    // The centre of the rect in world space (screen pixels on a screen-space canvas).
    Vector3 WorldCenter() const;
    // The centre of the rect in its root canvas's space (canvas units, origin at the canvas
    // centre); the world centre when it is on no canvas.
    Vector2 CanvasCenter() const;
    // The screen point on the element's plane in its own space (the ray runs along z); false
    // when the element is seen edge-on.
    bool ScreenPointToLocal(Vector2 screenPoint, Vector2& local) const;
    bool ContainsScreenPoint(Vector2 screenPoint) const;

    // The outermost canvas above (or on) this element, or null outside any canvas.
    Canvas* rootCanvas() const;
    // Asks for a layout pass of this element's canvas at the end of the frame.
    void MarkLayoutDirty();

    const UiParts& parts() const { return parts_; }
    void RegisterPart(UIBehaviour* component);
    void UnregisterPart(UIBehaviour* component);

  protected:
    void OnAttached() override;
    void OnPlacementChanged() override;

  private:
    friend class Canvas;
    Rect ParentRect() const;
    Vector2 AnchorReference() const;
    Rect ComputeRect() const;
    // After anchors, pivot or size changed: new rect, local position from anchoredPosition,
    // children updated, layout told.
    void RectInputsChanged(bool affectsLayout);
    void ApplyAnchoredPosition();
    void DeriveAnchoredPosition();
    void ParentRectChanged();
    void CascadeToChildren();
    void RememberPlacement();
    bool LayoutCaresAboutSize() const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{0.0f, 0.0f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    Rect rect_{-50.0f, -50.0f, 100.0f, 100.0f};

    // What OnPlacementChanged compares against to tell a move from a reparent or a reorder. A
    // handle: the parent's own transform may be replaced (by a RectTransform) meanwhile.
    Ref<Transform> lastParent_;
    Vector3 lastPosition_;
    Quaternion lastRotation_;
    Vector3 lastScale_;
    bool applying_ = false;
    LayoutSystem* layout_ = nullptr;  // the world's, which outlives every object

    UiParts parts_;
};

}  // namespace engine
