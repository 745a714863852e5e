#pragma once
// The revive page's own part: each time the page is shown it fills the coins of the race (rolling
// half of them to the panda after a panda death), the titles by the death, the rewards a decline
// would lose and the training button, and it listens to the Back key, which declines once per
// showing. The flow itself (free, ad or no revive; the decline and its return) is the hub's.
//
// The page "ReviveUI" stays in the scene under the hub; its template binds "ReviveBtn" to
// UIManager.OnReviveBtn, "FreeReviveBtn" to UIManager.OnRevival, "NOTHANKSBtn" and "ReturnBtn" to
// UIManager.OnNOTHANKSBtn and "TrainingBtn" to OnClickTrainingBtn.

#include "engine/core/Behaviour.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace zandrove {

class UIRevivePopbox : public engine::Behaviour {
    ZANDROVE_METHODS(UIRevivePopbox, ZMETHOD(UIRevivePopbox, PlayAnimation), ZMETHOD(UIRevivePopbox, RollCoinText))

  public:
    static constexpr int kJumpDeathCode = 3;

    // The page has declined on this showing.
    bool isKeyEscapeClicked = false;
    engine::Ref<engine::GameObject> goldObject, otherObject;
    engine::Ref<engine::Text> gold, goldForPanda;
    engine::Ref<engine::Image> goldIcon, goldForPandaIcon;
    engine::Ref<engine::GameObject> hitPandaLabel, normalLabel;
    engine::Ref<engine::Text> failDesc, failDesc2;
    int goldAmount = 0;
    engine::Ref<engine::GameObject> TrainingBtn;
    // The share of the coins rolled to the panda.
    float valScale = 0.0f;
    engine::Ref<engine::Text> diamond, key, luckybox;
    engine::Ref<engine::GameObject> diamondRow, keyRow, luckyboxRow;

    // Makes the page under the hub, hidden, with its component bound.
    static engine::GameObject* BuildPage(engine::GameObject* hub);

    void OnEnable() override;
    void OnDisable() override;
    void OnClickTrainingBtn();
    void PlayAnimation();
    void RollCoinText();

  private:
    void FillCoins();
    void FillTitles();
    void FillTraining();
    void FillOtherRewards();
    void OnKeyEscape();
};

}  // namespace zandrove
