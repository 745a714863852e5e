/*
 * Builds the pages and overlays that go with a race under the hub: the revive page, the lucky box,
 * the tutorial end page and the dim cover. Build gives the manager its pages and guide templates,
 * then hands the end page to the running GameManager, if there is one. The pages made in this code
 * start hidden and wait to be shown by others. Button presses on the end page go back to whichever
 * UIManager is current at that moment.
 */
#include "game/screens/race/RaceScreen.h"

#include <utility>

#include "engine/assets/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/liveops/RainbowTut.h"
#include "game/liveops/UserGuide.h"
#include "game/liveops/UserGuide01.h"
#include "game/liveops/UITutEndPage.h"
#include "game/liveops/UserGuideNew.h"
#include "game/rewards/LuckyBox.h"
#include "game/race/GameManager.h"
#include "game/screens/hub/UIManager.h"
#include "game/screens/race_end/UIRevivePopbox.h"

#include <memory>
#include <string>
#include <tuple>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/anim/AudioSource.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/screens/hub/UIManager.h"

namespace zandrove::RaceScreen {

namespace {

// Made once and shared by later covers. "Idle" loops, while the two fades run once for 0.3 seconds
// each, so a fade does not start over by itself.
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

// The end page of tutorial and reward-level races: the coins (its first text), the bonus of a
// reward level, the diamonds, and the buttons the hub handles.
engine::GameObject* BuildTutEnd(engine::GameObject* hub) {
    engine::GameObject* page = PageBuilder::Stretch(hub, "TutEnd")->gameObject();
    page->AddComponent<engine::CanvasGroup>();
    PageBuilder::Blocker(page, "bg", engine::Color(0.0f, 0.0f, 0.0f, 0.7f));
    // Made ahead of the other labels because the page's coins are its first text; a label added
    // before this one would take that place.
    PageBuilder::Label(page, "Middle/coin", "", engine::Vector2(0.0f, 100.0f), engine::Vector2(300.0f, 80.0f), 48);
    PageBuilder::Label(page, "Middle/diamond", "", engine::Vector2(0.0f, 0.0f), engine::Vector2(300.0f, 80.0f), 40);
    PageBuilder::ImageAt(page, "Middle/diamondicon", engine::Vector2(-200.0f, 0.0f), engine::Vector2(60.0f, 60.0f));
    PageBuilder::Label(page, "Win/coinGroup/CoinBonusText", "", engine::Vector2(0.0f, 250.0f),
                       engine::Vector2(300.0f, 60.0f), 36);
    PageBuilder::ImageAt(page, "Win/coinGroup/doubleCoin", engine::Vector2(200.0f, 250.0f), engine::Vector2(80.0f, 80.0f));
    using Press = void (*)(UIManager&);
    // The lambdas capture nothing, so they fit plain function pointers in one table. The buttons
    // are 300 wide: the pair at -180 and 180 leaves a gap of 60, but the one at 0 overlaps both,
    // so it is not for showing together with them.
    const std::tuple<const char*, float, Press> buttons[] = {
        {"ReturnMainBtn", 0.0f, [](UIManager& ui) { ui.OnTutEndBtn(); }},
        {"btndock/doubleBtn", -180.0f, [](UIManager& ui) { ui.OnRewardLevelDoubleBtn(); }},
        {"btndock/collectBtn", 180.0f, [](UIManager& ui) { ui.OnRewardLevelEndBtn(1); }}};
    for (auto [path, x, press] : buttons) {
        engine::Button* button = PageBuilder::ButtonAt(page, path, engine::Vector2(x, -350.0f), engine::Vector2(300.0f, 110.0f),
                                                       [press](engine::GameObject*) {
                                                           // The manager is looked up at the press, so a press
                                                           // with no hub does nothing.
                                                           if (UIManager* ui = UIManager::Instance()) press(*ui);
                                                       });
        // A group for each button lets it be faded by itself, apart from the group on the page.
        button->gameObject()->AddComponent<engine::CanvasGroup>();
    }
    page->AddComponent<UITutEndPage>();
    page->SetActive(false);
    return page;
}


}  // namespace

// The hub is required, but the manager may be null: its pages and templates are then skipped,
// while the end page and the cover are still made.
void Build(engine::GameObject* hub, UIManager* manager) {
    if (manager) {
        manager->ReviveUI = UIRevivePopbox::BuildPage(hub);
        manager->UserGuide01Prefab = UserGuide01::Template();
        manager->TutNewPrefab = UserGuideNew::Template();
        manager->TutPrefab = UserGuide::Template();
        manager->RainbowTutPf = RainbowTut::Template();
        // The lucky box page, shown over the end of a race where a track box was picked up.
        if (engine::GameObject* box = engine::Instantiate(LuckyBox::Template(), hub->transform())) {
            // The copy is hidden as soon as it is made, so the box does not appear before a race
            // has earned it.
            box->SetActive(false);
            manager->luckyBox = box;
        }
    }
    // The session outlives the scene; each new hub hands it its end page.
    engine::GameObject* tutEnd = BuildTutEnd(hub);
    // Replaces the page of an earlier hub, which would otherwise leave the session pointing at a
    // page of the old scene. With no session the new page simply stays hidden under the hub.
    if (GameManager* session = GameManager::instance.get().get()) session->TutEnd = tutEnd;
    // A dim over the race that never takes a touch: the rider keeps steering under it.
    engine::Image* cover = PageBuilder::Blocker(hub, "BlackCover", engine::Color(0, 0, 0, 0.6f));
    cover->SetRaycastTarget(false);
    cover->gameObject()->AddComponent<engine::Animator>()->SetController(BlackCoverAnimator());
    cover->gameObject()->SetActive(false);
}

}  // namespace zandrove::RaceScreen
