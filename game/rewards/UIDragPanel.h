#pragma once
// The album's drag area: the wall follows the pointer sideways within ±375, and on release flips to
// the wall the drag went towards (a drag held at a bound does not count).

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Transform;
}

namespace zandrove {

class UIDragPanel : public engine::Behaviour,
                    public engine::IBeginDragHandler,
                    public engine::IDragHandler,
                    public engine::IEndDragHandler {
  public:
    static constexpr float defaultPositionX = 375.0f;

    engine::Ref<engine::Transform> target;
    float posx = 0.0f;
    float startx = 0.0f;

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
};

}  // namespace zandrove
