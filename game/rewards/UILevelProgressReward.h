#pragma once
// The level-progress part of the result rewards page. Each time the page is shown it animates the
// map's progress bar, waits while the unlock tips box or the spin popup opened for the level is up,
// slides the page's income parts in, counts the three totals up from 0 and then reveals the
// page's buttons (`ResultRewardUI.ShowButtonUI`). Its routine dies with the page's showing.

#include "engine/core/Behaviour.h"
#include "engine/core/MethodTable.h"
#include "engine/routine/Routine.h"

namespace engine {
class GameObject;
}

namespace zandrove {

class UILevelProgressReward : public engine::Behaviour {
  public:
    static constexpr float kBarSeconds = 0.5f;
    static constexpr float kCountSeconds = 1.0f;

    // The bar "LevelProgress/Slider" with its fill, on the page.
    static void BuildBar(engine::GameObject* page);
    // The coin total the page counts up to: the race coins at the coin bonus plus the pass reward,
    // doubled under the double-coin item.
    static int CoinTotal();

    void OnEnable() override;

  private:
    engine::Routine Play();
    void SlideIn();
    void CountUp();
};

}  // namespace zandrove
