#pragma once
// A puff of smoke that removes itself when told (an animation event of the smoke can call it).

#include "engine/core/Behaviour.h"

namespace zandrove {

class SmokeSprites : public engine::Behaviour {
    ZANDROVE_METHODS(SmokeSprites, ZMETHOD(SmokeSprites, kill))
  public:
    void kill();
};

}  // namespace zandrove
