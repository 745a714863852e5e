#pragma once
// The battle pass's award panel, which grants and shows one claimed award. For now it carries the
// panel's transform, whose child "Icon" is where the coin and diamond fly effects start; the grant
// and its display land here with the battle pass.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace zandrove {

class BPReceiveAwardPanel : public engine::Behaviour {
  public:
    engine::Ref<engine::Transform> Panel;
};

}  // namespace zandrove
