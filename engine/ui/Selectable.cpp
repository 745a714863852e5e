/*
 * Tracks whether a control is pressed or selected and derives its tint from that. The pressed flag
 * is kept here, while selection belongs to the EventSystem and is looked up there. The state is
 * worked out on each request, so a change in a canvas group above needs no notification.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

Selectable::~Selectable() = default;

void Selectable::SetTargetGraphic(Graphic* graphic) { targetGraphic_ = graphic; }

void Selectable::SetInteractable(bool value) {
    if (value == interactable_) return;
    interactable_ = value;
    // A control switched off by its own flag gives up the selection; a canvas group that blocks it
    // does not trigger this.
    if (!value && isSelected()) world().Get<EventSystem>().SetSelectedGameObject(nullptr);
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::AllowsInteraction(transform());
}

Graphic* Selectable::targetGraphic() const {
    if (Graphic* g = targetGraphic_.get()) return g;
    const RectTransform* rt = rectTransform();
    return rt ? rt->parts().graphic : nullptr;
}

Selectable::SelectionState Selectable::currentSelectionState() const {
    // The order sets the priority: a blocked control is Disabled even while held, and a held one
    // is Pressed even if selected. Highlighted is never returned.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    if (isSelected()) return SelectionState::Selected;
    return SelectionState::Normal;
}

Color Selectable::currentTint() const {
    if (transition_ != Transition::ColorTint) return Color::white();
    Color c;
    switch (currentSelectionState()) {
        case SelectionState::Normal:
            c = colors_.normalColor;
            break;
        case SelectionState::Highlighted:
            c = colors_.highlightedColor;
            break;
        case SelectionState::Pressed:
            c = colors_.pressedColor;
            break;
        case SelectionState::Selected:
            c = colors_.selectedColor;
            break;
        case SelectionState::Disabled:
            c = colors_.disabledColor;
            break;
    }
    return c * colors_.colorMultiplier;
}

void Selectable::Select() { world().Get<EventSystem>().SetSelectedGameObject(gameObject()); }

bool Selectable::isSelected() const {
    const EventSystem* es = world().Find<EventSystem>();
    return es && es->currentSelectedGameObject() == gameObject();
}

void Selectable::OnPointerDown(PointerEventData& /*eventData*/) {
    if (IsInteractable()) Select();
    // Set even when interaction is blocked, so a control that becomes interactable during the
    // press reads as Pressed.
    pointerDown_ = true;
}

void Selectable::OnPointerUp(PointerEventData& /*eventData*/) { pointerDown_ = false; }

void Selectable::OnDisable() {
    // Without this reset, a control disabled while held could still read as Pressed when enabled
    // again.
    pointerDown_ = false;
    if (isSelected()) world().Get<EventSystem>().SetSelectedGameObject(nullptr);
}

}  // namespace engine
