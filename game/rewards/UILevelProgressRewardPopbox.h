#pragma once
// The level-progress reward popup, popup kind levelProgressReward, opened by the full progress
// bar. It gives the run's reward: its skin, a random skin the player lacks, or gold when none is
// left. A skin swings in as its model along an arc. The first run's reward is free; every other is
// taken for a rewarded ad ("getLevelProgressReward") or declined. Taking it hides the result rewards
// page, credits the race there once (UIManager.OnReturnMainWithoutPlayEffect) and returns to the
// menu: 2 s later for gold, after the model's exit for a skin. Declining destroys the popup, and the
// bar's income step follows 0.5 s after it is gone.
//
// It appears without the base's scale-in and lock, and leaves by being destroyed. Once a take has
// begun, the buttons and the Back key do nothing more; an ad's late outcome after the popup has
// gone does nothing. A fixed reward without an item row leaves the popup at once.

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "game/core/tables/ItemTables.h"
#include "game/screens/hub/UIPopBoxBase.h"

namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

namespace zandrove {

class UILevelProgressRewardPopbox : public UIPopBoxBase {
    ZANDROVE_METHODS(UILevelProgressRewardPopbox, ZMETHOD(UILevelProgressRewardPopbox, DelayShowGiveup),
                     ZMETHOD(UILevelProgressRewardPopbox, PlayInAnimation),
                     ZMETHOD(UILevelProgressRewardPopbox, DestroyAfterGold))

  public:
    static constexpr const char* kTemplateName = "UILevelProgressRewardPopbox";

    // ---------------------------------------------------------------- set in the page template
    engine::Ref<engine::GameObject> skinReward, goldReward;
    engine::Ref<engine::Text> itemValueType;
    engine::Ref<engine::Text> itemName;
    engine::Ref<engine::Image> valueTypeBG;
    engine::Ref<engine::GameObject> ADGetBtn, FreeGetBtn, noThanksBtn;
    engine::Ref<engine::Transform> model;
    engine::Ref<engine::Transform> goldIcon;
    engine::Ref<engine::Text> goldAmount;
    int goldRewardAmonut = 1000;
    float startZ = 10.0f;
    float startRotationY = 230.0f;
    float targetRotationY = 130.0f;
    float inTime = 1.0f;
    float outTime = 0.5f;
    engine::Vector3 outTarget{2.89f, 0.0f, -2.43f};
    float showNothanksTime = 1.0f;
    float delayShowNothanksTime = 2.0f;

    // ---------------------------------------------------------------- one opening
    engine::Ref<engine::Transform> skin;
    ItemEntity reward;
    bool hasReward = false;
    bool isShowFree = false;
    bool isKeyEscapeClicked = false;

    // "bg", "Panel" with "skinReward" (its "model"), "goldReward" ("goldIcon", "goldAmount"), the
    // quality label and name, and the three buttons.
    static engine::Template Template();

    void SetSelfPopBoxType() override { selfPopBoxType = EnumPopBoxType::levelProgressReward; }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    bool IsRandomRewardID() const;
    const ItemEntity* GetRandomLevelReward() const;
    void ShowReward();
    void ShowBtn();
    void HideBtn();
    void DelayShowGiveup();
    engine::Routine PlayInAnimation();
    void PlayOutAnimation();
    void HideReseltUI();
    void StraightReturnMain();

    void OnADGet();
    void OnFreeGet();
    void OnNoThanks();
    void OnKeyEscapeClicked();

  private:
    // A take has begun: the reward is on its way and nothing else may act.
    bool taking_ = false;
    bool listening_ = false;

    void Grant(const char* getType);
    void DestroyAfterGold();
    void OnAdResult();
    void Listen();
    void StopListening();
};

}  // namespace zandrove
