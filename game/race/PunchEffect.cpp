#include "game/race/PunchEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/race/PlayerController.h"

namespace zandrove {

void PunchEffect::OnEnable() { playPending_ = true; }

void PunchEffect::Update() {
    // The first frame of a showing plays the particles, as the first frame of a new punch does.
    if (playPending_) {
        playPending_ = false;
        if (!p) p = GetComponentInChildren<engine::ParticleSystem>();
        if (p) p->Play();
    }
    // Without particles there is nothing to wait for.
    if (!p || p->isStopped()) Retire();
}

void PunchEffect::Retire() {
    PlayerController* player = PlayerController::instance.get().get();
    if (!player || !player->punchEffects.Give(gameObject())) world().Destroy(gameObject());
}

}  // namespace zandrove
