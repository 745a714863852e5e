#include "game/race/audiencesAni.h"

#include "engine/core/GameObject.h"

namespace zandrove {

void audiencesAni::Awake() {
    for (engine::Animator* animator : GetComponentsInChildren<engine::Animator>(true)) {
        animator->SetEnabled(false);
        anis.emplace_back(animator);
    }
}

void audiencesAni::OnTriggerStay(engine::Collider* /*other*/) {
    if (waking_) return;
    waking_ = true;
    StartCoroutine(Switch(true));
}

// Any collider leaving puts the crowd to rest; one still inside wakes it again on its next stay.
void audiencesAni::OnTriggerExit(engine::Collider* /*other*/) {
    waking_ = false;
    StartCoroutine(Switch(false));
}

// Deactivating stops the routines; the next stay starts afresh.
void audiencesAni::OnDisable() { waking_ = false; }

void audiencesAni::OnDestroy() { anis.clear(); }

engine::Routine audiencesAni::Switch(bool on) {
    for (size_t i = 0; i < anis.size(); ++i) {
        if (anis[i]) anis[i]->SetEnabled(on);
        co_await engine::WaitForSeconds(ws);
    }
}

}  // namespace zandrove
