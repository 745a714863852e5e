/*
 * Implements the shared, once-only input lock on top of the UIAccessInput event. The held flag is
 * cleared before access is raised, so a listener calling Release again changes nothing.
 */
#include "game/screens/hub/InputLock.h"

#include "game/core/EventManager.h"

namespace zandrove {

namespace {
void Raise(bool access) {
    if (EventManager* hub = EventManager::Instance.get().get()) hub->UIAccessInput.Invoke(access);
}
}  // namespace

InputLock InputLock::Take() {
    InputLock lock;
    lock.held_ = std::make_shared<bool>(true);
    Raise(false);
    return lock;
}

void InputLock::Release() const {
    if (!held()) return;
    *held_ = false;
    Raise(true);
}

}  // namespace zandrove
