#pragma once
// The settings page's steering-sensitivity slider: the knob between its siblings "left" and
// "right". A drag moves the stored sensitivity at once; the steering factor follows on release
// (snapped to tenths) or on a step of OnSetValue.

#include <array>

#include "engine/core/Behaviour.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Sprite.h"

namespace zandrove {

class DelicacyDragHandler : public engine::Behaviour,
                            public engine::IPointerDownHandler,
                            public engine::IDragHandler,
                            public engine::IPointerUpHandler {
  public:
    // 0 the pressed look, 1 the released look of the child "DelicacyCircle".
    std::array<engine::SpritePtr, 2> CircleSprite;
    float left = 0.0f;
    float right = 0.0f;
    float width = 0.0f;

    void Start() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    // Moves the sensitivity by `setValue`, clamped to 0..1 without snapping.
    void OnSetValue(float setValue);

    // The steering factor of a sensitivity.
    static float SteeringFactor(float s);

  private:
    bool HasTrack() const;
    void PlaceKnob(float s);
    void ShowCircle(int look);
    void ApplySteering(float s);
};

}  // namespace zandrove
