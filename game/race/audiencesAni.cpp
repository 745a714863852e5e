#include "game/race/audiencesAni.h"

#include "engine/core/GameObject.h"

namespace zandrove {

void audiencesAni::Awake() {
    for (engine::Animator* animator : GetComponentsInChildren<engine::Animator>(true)) {
        animator->SetEnabled(false);
        anis.emplace_back(animator);
    }
}

void audiencesAni::OnTriggerStay(engine::Collider* /*other*/) { StartCoroutine(Switch(true)); }

void audiencesAni::OnTriggerExit(engine::Collider* /*other*/) { StartCoroutine(Switch(false)); }

void audiencesAni::OnDestroy() { anis.clear(); }

engine::Routine audiencesAni::Switch(bool on) {
    for (size_t i = 0; i < anis.size(); ++i) {
        if (anis[i]) anis[i]->SetEnabled(on);
        co_await engine::WaitForSeconds(ws);
    }
}

}  // namespace zandrove
