#pragma once
// Placed in the garage showroom: on its first frame the race's main and assist lights go off, so
// only the showroom look lights the models.

#include "engine/core/Behaviour.h"

namespace zandrove {

class ShopOtherLightsOFF : public engine::Behaviour {
  public:
    void Start() override;
};

}  // namespace zandrove
