/*
 * Turns a drag into a page turn: the strip's x is noted when the drag begins and compared when it
 * ends, and the CarportUI found among the parents does the turn.
 */
#include "game/garage_shop/garage/ShopSVDrag.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/garage_shop/garage/CarportUI.h"

namespace zandrove {

void ShopSVDrag::Start() {
    sp = engine::Ref<CarportUI>(gameObject()->GetComponentInParent<CarportUI>());
    if (auto* scroll = gameObject()->GetComponent<engine::ScrollRect>())
        content = engine::Ref<engine::RectTransform>(scroll->content());
}

void ShopSVDrag::OnBeginDrag(engine::PointerEventData&) {
    if (engine::RectTransform* strip = content.get()) PosX = strip->anchoredPosition().x;
}

void ShopSVDrag::OnEndDrag(engine::PointerEventData&) {
    engine::RectTransform* strip = content.get();
    CarportUI* garage = sp.get();
    if (!strip || !garage) return;
    // Going from x 0 to -50 gives true; an unchanged x gives false.
    garage->LoosenScroll(strip, strip->anchoredPosition().x < PosX, -1);
}

}  // namespace zandrove
