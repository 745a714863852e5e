#pragma once
// The result rewards page "ResultRewardsUI": what a normal race earned (the level-pass reward, the
// flip, pickup and kill coins, the diamonds) and the two ways to take it, "ReturnMainBtn" (x1) and
// the x3 button after a rewarded ad. The page stays in the scene under the hub. Each time it is
// shown it puts its parts at their start positions and listens to the Back key, which collects x1
// once per showing while "ReturnMainBtn" shows and nothing is credited yet; its level-progress part
// (`UILevelProgressReward`) reveals the buttons through ShowButtonUI.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/WorldStatic.h"

namespace engine {
class Button;
}

namespace zandrove {

class UIManager;

class ResultRewardUI : public engine::Behaviour {
  public:
    static inline engine::WorldStatic<engine::Ref<ResultRewardUI>> instance;

    engine::Ref<engine::GameObject> MotorUI;
    engine::Ref<engine::GameObject> IncomeMiddleUI;
    engine::Ref<engine::GameObject> IncomeBottomUI;
    engine::Ref<engine::GameObject> DoubleCoinsBtn;
    engine::Ref<engine::GameObject> CoinsBounsEffect;
    engine::Ref<engine::GameObject> LineUI;
    bool isKeyEscapeClicked = false;

    // Makes the page under the hub, hidden, and hands the hub the page and its two buttons.
    static engine::GameObject* BuildPage(engine::GameObject* hub, UIManager* manager);

    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;
    void ShowButtonUI();

  private:
    void SetStartPositions();
    void OnKeyEscape();
};

}  // namespace zandrove
