/*
 * Takes the time stamp from the engine clock during construction, so it marks creation, not
 * delivery.
 */
#include "game/core/InLevelEvent.h"

#include "engine/time/Time.h"

namespace zandrove {

InLevelEvent::InLevelEvent(int eventID, engine::GameObject* sender, uint16_t ownerUnitId)
    : eventID(eventID), timeStamp(engine::Time::time()), sender(sender), ownerUnitId(ownerUnitId) {}

}  // namespace zandrove
