/*
 * Makes the event hub reachable through the static Instance when it wakes.
 */
#include "game/core/EventManager.h"

#include "engine/core/Singleton.h"

namespace zandrove {

engine::WorldStatic<engine::Ref<EventManager>> EventManager::Instance;

void EventManager::Awake() { engine::TakeNewestInstance(Instance, this); }

}  // namespace zandrove
