#include "game/race/TrackMarkers.h"

#include "engine/physics/Collider.h"

namespace zandrove {

void Incline::Start() {
    if (incline_Target) incline_Target->SetLocalRotation(engine::Quaternion::identity());
}

void DeathDetector::OnTriggerEnter(engine::Collider* other) {
    // The ground contact is recognised and nothing more is done with it.
    if (other && other->gameObject()->CompareTag("ground_collider")) return;
}

}  // namespace zandrove
