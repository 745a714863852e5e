#include "game/race/PunchEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace zandrove {

void PunchEffect::Start() {
    if (!p) p = GetComponentInChildren<engine::ParticleSystem>();
    if (p) p->Play();
}

void PunchEffect::Update() {
    // Without particles there is nothing to wait for.
    if (!p || p->isStopped()) world().Destroy(gameObject());
}

}  // namespace zandrove
