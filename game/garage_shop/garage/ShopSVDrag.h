#pragma once
// The drag pager of a garage tile strip: at the end of a drag the garage turns one page, to the next
// when the strip was dragged to the left, else to the previous one. The strip is the content of the
// scroll view on the same object, taken on the first frame.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class RectTransform;
}

namespace zandrove {

class CarportUI;

class ShopSVDrag : public engine::Behaviour, public engine::IBeginDragHandler, public engine::IEndDragHandler {
  public:
    engine::Ref<CarportUI> sp;
    float PosX = 0.0f;
    engine::Ref<engine::RectTransform> content;

    void Start() override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
};

}  // namespace zandrove
