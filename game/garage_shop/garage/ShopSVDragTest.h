#pragma once
// The pager's twin: it reads the strip through its scroll view when each drag begins instead of
// keeping the one of its first frame.

#include "game/garage_shop/garage/ShopSVDrag.h"

namespace zandrove {

class ShopSVDragTest : public ShopSVDrag {
  public:
    void OnBeginDrag(engine::PointerEventData& eventData) override;
};

}  // namespace zandrove
