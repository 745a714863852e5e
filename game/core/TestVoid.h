#pragma once
// A component whose one operation does nothing, for wiring a scene control to while testing.

#include "engine/core/Behaviour.h"
#include "engine/core/MethodTable.h"

namespace zandrove {

class TestVoid : public engine::Behaviour {
  public:
    ZANDROVE_METHODS(TestVoid, ZMETHOD(TestVoid, VoidTest))

    void VoidTest() {}
};

}  // namespace zandrove
