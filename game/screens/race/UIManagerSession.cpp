// What the hub does for the race session: the HUD shown or hidden, the
// jump-death tutorial overlay, the rate prompt and the switch back into the tutorial.

#include "engine/assets/Templates.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/liveops/UserGuide01.h"
#include "game/race/CameraController.h"
#include "game/race/GameManager.h"
#include "game/screens/hub/UIManager.h"
#include "game/services/FEventSDK.h"
#include "game/services/RateUI.h"

namespace zandrove {

namespace {

void ShowChild(const engine::Ref<engine::GameObject>& page, std::string_view path, bool shown) {
    if (!page) return;
    if (engine::Transform* child = page->transform()->Find(path)) child->gameObject()->SetActive(shown);
}

// Where each HUD widget slides in from: one coordinate of its local position.
struct SlideIn {
    const char* widget;
    bool vertical;
    float from;
};

constexpr SlideIn kSlideIns[] = {{"GameLeveProgress", true, 867.0f},
                                 {"RankingText", true, 776.0f},
                                 {"Kills", true, 863.0f},
                                 {"SpeedMeter", false, -491.0f},
                                 {"SpeedEnergy (1)", false, 505.0f}};

}  // namespace

void UIManager::StartUI(bool isShow) {
    const GameData* data = GameData::Instance();
    const bool gauges = isShow && (!data || data->isShowGameUI);
    for (const char* widget : {"SpeedEnergy (1)", "SpeedMeter", "GameLeveProgress"})
        ShowChild(GameUI, widget, gauges);
    ShowChild(GameUI, "Kills", isShow);
    const bool tutorial = data && data->isNoviceGuide == 1;
    ShowChild(GameUI, "RankingText", isShow && !tutorial);
    if (!GameUI) return;
    if (!RankingText)
        if (engine::Transform* rank = GameUI->transform()->Find("RankingText"))
            RankingText = rank->gameObject();
    if (!isShow) return;
    for (const SlideIn& slide : kSlideIns) {
        engine::Transform* widget = GameUI->transform()->Find(slide.widget);
        if (!widget) continue;
        // A slide still under way ends first, so the widget comes back to its own place.
        engine::Tweens::Kill(widget, true);
        const engine::Vector3 home = widget->localPosition();
        engine::Vector3 start = home;
        (slide.vertical ? start.y : start.x) = slide.from;
        widget->SetLocalPosition(start);
        engine::Tweens::LocalMove(widget, home, GameUIShowTime);
    }
}

void UIManager::showUserGuide01() {
    if (!UserGuide01Prefab) return;
    if (engine::GameObject* overlay = engine::Instantiate(UserGuide01Prefab, transform()))
        userGuide01 = overlay;
}

void UIManager::ShowRateUI() {
    if (MainUI) MainUI->SetActive(false);
    engine::GameObject* page = engine::Instantiate(RateUI::MakeTemplate(), transform());
    if (!page) return;
    page->transform()->SetSiblingIndex(6);
    RateUITransForm = page->transform();
}

void UIManager::ShowTutorialOverlay() {
    const GameConfig* config = GameConfig::instance.get().get();
    const engine::Template& overlay = !config || config->新手引导新旧开关 == 1 ? TutNewPrefab : TutPrefab;
    if (!overlay) return;
    // A replay asked for again while one is pending gets one overlay, not one over the other.
    if (tut) world().Destroy(tut.get());
    engine::GameObject* made = engine::Instantiate(overlay, transform());
    if (!made) return;
    made->transform()->SetAsFirstSibling();
    tut = engine::Ref<engine::GameObject>(made);
}

void UIManager::RepeatTutorial() {
    doneStageZero = false;
    if (CoinsUI) CoinsUI->SetActive(false);
    if (DiamondUI) DiamondUI->SetActive(false);
    ShowChild(MainUI, "Panel", false);
    ShowChild(GameUI, "Props", false);
    ShowChild(MainUI, "StartBtn", true);
    ShowChild(MainUI, "StartBtn/Text", false);
    ShowTutorialOverlay();
    if (CameraController* camera = CameraController::instance.get().get()) camera->UseTutCam();
}

}  // namespace zandrove
