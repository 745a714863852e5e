#pragma once
// The level-progress part of the result rewards page. The levels are cut into runs that each end at
// a level with a progress reward; the bar fills one step for each level of the run cleared. When
// the page is shown it sets the bar to the race level's place in its run and, when the race moved
// the player on (or on the table's last level, every race), fills it by one step: at once, or,
// after a level that opens the unlock tips box or the spin wheel, once that has closed. A full bar
// opens the level-progress reward popup (a tap on the bar opens it again); otherwise, and when the
// popup has gone, the income step slides the page's income parts in, rolls the totals up and
// reveals the page's buttons (`ResultRewardUI.ShowButtonUI`).
//
// A race level outside every run logs a line and goes straight to the income step, so the page
// always gets its buttons. The fill's lock is released when the page goes mid-way.

#include "engine/core/Behaviour.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Object.h"
#include "engine/core/WorldStatic.h"
#include "game/core/tables/ItemTables.h"
#include "game/screens/hub/InputLock.h"
#include "game/types/EnumPopBoxType.h"
#include "game/types/EnumTipsBoxType.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace zandrove {

class UILevelProgressReward : public engine::Behaviour {
    ZANDROVE_METHODS(UILevelProgressReward, ZMETHOD(UILevelProgressReward, PlayAnimation),
                     ZMETHOD(UILevelProgressReward, UIEffect))

  public:
    static inline engine::WorldStatic<engine::Ref<UILevelProgressReward>> instance;
    static constexpr float kRollSeconds = 0.5f;

    engine::Ref<engine::RectTransform> bg;
    engine::Ref<engine::RectTransform> progress;
    float animeTime = 1.0f;
    float animeDelayTime = 1.0f;
    engine::Ref<engine::Text> progressPercent;
    LevelProgressReward levelProgress;

    // The bar "LevelProgress" (its button) with "bg", its fill "bg/progress" and the label, on the page.
    static void BuildBar(engine::GameObject* page);
    // The coin total the page rolls up to: the race coins at the coin bonus plus the pass reward,
    // doubled under the double-coin item.
    static int CoinTotal();

    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnUnlockTipsboxClosed(EnumTipsBoxType kind);
    void OnLotteryPopboxClosed(EnumPopBoxType kind);
    void PlayAnimation();
    void TryOpenReward();
    void OnClick();
    void UIEffect();

  private:
    InputLock fillLock_;
    bool hasRecord_ = false;

    void SetButton(bool interactable);
    void SetFill(float height);
    float BarHeight() const;
    void StartFill(float delay);
    void NoProgress();
    void RollTotals();
    void Listen(bool on);
};

}  // namespace zandrove
