#pragma once
// The base of the controls (buttons, toggles, sliders, input fields, drop-downs). A control that
// is not interactable, by its own flag or through a canvas group above it, still takes the
// pointer events that reach it, and does nothing with them: a disabled button swallows a tap.

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Graphic;

class Selectable : public UIBehaviour, public IPointerDownHandler, public IPointerUpHandler {
  public:
    enum class Transition { None, ColorTint, SpriteSwap, Animation };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };
    struct ColorBlock {
        Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
        Color highlightedColor{245.0f / 255.0f, 245.0f / 255.0f, 245.0f / 255.0f, 1.0f};
        Color pressedColor{200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 1.0f};
        Color selectedColor{245.0f / 255.0f, 245.0f / 255.0f, 245.0f / 255.0f, 1.0f};
        Color disabledColor{200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 128.0f / 255.0f};
        float colorMultiplier = 1.0f;
        float fadeDuration = 0.1f;
    };

    ~Selectable() override;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    // Its own flag and the canvas groups above it both allow it.
    bool IsInteractable() const;

    Transition transition() const { return transition_; }
    void SetTransition(Transition transition) { transition_ = transition; }
    const ColorBlock& colors() const { return colors_; }
    void SetColors(const ColorBlock& colors) { colors_ = colors; }
    // The graphic the transition tints; by default the object's own graphic.
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);

    SelectionState currentSelectionState() const;
    // The tint of the colour-tint transition in the current state (white without one).
    Color currentTint() const;
    bool isPointerDown() const { return pointerDown_; }

    // Makes this the selected object of the EventSystem.
    void Select();
    bool isSelected() const;
    virtual void OnSelect() {}
    virtual void OnDeselect() {}

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

  protected:
    void OnDisable() override;

  private:
    bool interactable_ = true;
    bool pointerDown_ = false;
    Transition transition_ = Transition::ColorTint;
    ColorBlock colors_;
    Ref<Graphic> targetGraphic_;
};

}  // namespace engine
