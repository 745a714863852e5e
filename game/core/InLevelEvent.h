#pragma once
// Something that happened in a level, stamped with the game time it was built at, for the
// dispatcher framework.

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace zandrove {

class InLevelEvent {
  public:
    InLevelEvent(int eventID, engine::GameObject* sender, uint16_t ownerUnitId);

    int eventID;
    float timeStamp;
    engine::Ref<engine::GameObject> sender;
    uint16_t ownerUnitId;
};

}  // namespace zandrove
