/*
 * Takes the scroll view's current content before the base class notes its x, so start and end are
 * measured on the same strip.
 */
#include "game/garage_shop/garage/ShopSVDragTest.h"
#include "engine/core/GameObject.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace zandrove {

void ShopSVDragTest::OnBeginDrag(engine::PointerEventData& eventData) {
    if (auto* scroll = gameObject()->GetComponent<engine::ScrollRect>())
        content = engine::Ref<engine::RectTransform>(scroll->content());
    ShopSVDrag::OnBeginDrag(eventData);
}

}  // namespace zandrove
