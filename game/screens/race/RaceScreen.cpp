#include "game/screens/race/RaceScreen.h"

#include <memory>
#include <tuple>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/screens/hub/UIManager.h"

namespace zandrove::RaceScreen {

namespace {

engine::AnimatorControllerPtr BlackCoverAnimator() {
    static const engine::AnimatorControllerPtr controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->name = "BlackCover";
        for (auto [name, length, loop] : {std::tuple{"Idle", 1.0f, true}, std::tuple{"BlackCover", 0.3f, false},
                                          std::tuple{"BlackCover_Back", 0.3f, false}}) {
            engine::AnimatorStateDef state;
            state.name = name;
            state.length = length;
            state.loop = loop;
            c->states.push_back(std::move(state));
        }
        return c;
    }();
    return controller;
}

}  // namespace

void Build(engine::GameObject* hub, UIManager* /*manager*/) {
    // A dim over the race that never takes a touch: the rider keeps steering under it.
    engine::Image* cover = PageBuilder::Blocker(hub, "BlackCover", engine::Color(0, 0, 0, 0.6f));
    cover->SetRaycastTarget(false);
    cover->gameObject()->AddComponent<engine::Animator>()->SetController(BlackCoverAnimator());
    cover->gameObject()->SetActive(false);
}

}  // namespace zandrove::RaceScreen
