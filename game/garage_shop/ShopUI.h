#pragma once
// The shop page. For now it carries what the box-draw analytics read: how the last supply box was
// paid. The page's own work lands here with the shop.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/WorldStatic.h"

namespace zandrove {

class ShopUI : public engine::Behaviour {
  public:
    // The page while it exists; set when the page is created.
    static inline engine::WorldStatic<engine::Ref<ShopUI>> m_Instance;

    // How the last supply box was paid: 0 diamonds, 1 rewarded ad, 2 free.
    int openGoldBoxType = 1;

    void Awake() override { m_Instance = this; }
};

}  // namespace zandrove
