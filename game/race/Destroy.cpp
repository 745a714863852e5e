/*
 * Start only launches the coroutine; the wait and the deactivation happen in HideLater.
 */
#include "game/race/Destroy.h"

#include "engine/core/GameObject.h"

namespace zandrove {

void Destroy::Start() { StartCoroutine(HideLater()); }

engine::Routine Destroy::HideLater() {
    co_await engine::WaitForSeconds(WaitTime);
    gameObject()->SetActive(false);
}

}  // namespace zandrove
