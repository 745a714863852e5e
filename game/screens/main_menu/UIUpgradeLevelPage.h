#pragma once
// The stage-clear reward page: each showing offers the current stage's `clearReward` coins; its button
// credits them once (however often it is tapped), flies the coins, fades the page out and hides it;
// hiding it starts the return to the menu. Nothing of the game shows it yet; the hub keeps it.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

namespace zandrove {

class UIUpgradeLevelPage : public engine::Behaviour {
  public:
    engine::Ref<engine::Image> mask;
    engine::Ref<engine::Text> reward;
    engine::Ref<engine::Transform> icon;
    int tempRewardAmount = 0;
    bool isPlayAnime = false;

    // "Mask", "Reward" (text), "Icon" and "GetRewardBtn" under `root`, with the component on it.
    static UIUpgradeLevelPage* BuildInto(engine::GameObject* root);

    void OnEnable() override;
    void OnDisable() override;
    void OnClickGetReward();
    void CoinAnimeDelay();
    void ClosePage();

    ZANDROVE_METHODS(UIUpgradeLevelPage, ZMETHOD(UIUpgradeLevelPage, CoinAnimeDelay), ZMETHOD(UIUpgradeLevelPage, ClosePage))
};

}  // namespace zandrove
