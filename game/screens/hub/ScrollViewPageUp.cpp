/*
 * Turns a horizontal drag into one paging event by comparing the content's x at the end of the
 * drag with the x kept in PosX at its start.
 */
#include "game/screens/hub/ScrollViewPageUp.h"
#include "engine/core/GameObject.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace zandrove {

void ScrollViewPageUp::Awake() {
    if (!instance.get()) instance = this;
    if (!content)
        if (auto* scroll = gameObject()->GetComponent<engine::ScrollRect>())
            content = engine::Ref<engine::RectTransform>(scroll->content());
}

void ScrollViewPageUp::OnBeginDrag(engine::PointerEventData&) {
    if (engine::RectTransform* area = content.get()) PosX = area->anchoredPosition().x;
}

void ScrollViewPageUp::OnEndDrag(engine::PointerEventData&) {
    engine::RectTransform* area = content.get();
    if (!area) return;
    // From 0 to -120 gives true; ending at or right of the start gives false.
    OnPageUp.Invoke(area, area->anchoredPosition().x < PosX, -1);
}

}  // namespace zandrove
