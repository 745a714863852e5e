#pragma once
// The drag handler of a paging scroll view: when a drag ends it raises its event with the content
// area, whether the content was dragged to the left (towards the next page) and -1 (one step). The
// first one created is the instance the listeners find.

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/WorldStatic.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class RectTransform;
}

namespace zandrove {

class ScrollViewPageUp : public engine::Behaviour, public engine::IBeginDragHandler, public engine::IEndDragHandler {
  public:
    static inline engine::WorldStatic<engine::Ref<ScrollViewPageUp>> instance;

    engine::Ref<engine::RectTransform> content;
    float PosX = 0.0f;
    engine::Event<engine::RectTransform*, bool, int> OnPageUp;

    void Awake() override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
};

}  // namespace zandrove
