#include "game/race/AddSpeedLandShow.h"

#include "engine/physics/Collider.h"

namespace zandrove {

void AddSpeedLandShow::OnTriggerEnter(engine::Collider* other) {
    // Only the player's rider lights the board; AI riders pass in the dark.
    if (!other || other->gameObject()->tag() != "Player") return;
    if (AddSpeedShow_FX) AddSpeedShow_FX->SetActive(true);
}

}  // namespace zandrove
