#pragma once
// The page that celebrates a bought refit stage over the garage: the worn bike turning in its own
// showcase, the stage and its bonuses, and extra diamonds (the bike level's `diamondRewardCount`) for
// a rewarded ad. Declining, the Back key (once per opening) or the ad's reward closes it.
//
// The ad's result comes 0.2 s after the video; the player may have closed the page by then. The
// callback holds the page by a Ref: without the page the earned diamonds are still credited once
// and saved, and the visuals are skipped.

#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Object.h"
#include "game/core/tables/RaceTables.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace zandrove {

class RefitBikeUI : public engine::Behaviour {
  public:
    static constexpr const char* kTemplateName = "RefitBikeUIPrefab";
    static constexpr const char* kLabel = "bikeUpgradeReward";

    engine::Ref<engine::Transform> LightSprete;
    const zandrove::bikeLevelEntity* bikeLevelEntity = nullptr;
    engine::Ref<engine::GameObject> ShowModel;
    engine::Ref<engine::Transform> Panel;
    engine::Ref<engine::GameObject> model;
    engine::Ref<engine::Camera> PlayerCamera;
    engine::Ref<engine::Transform> RefitInfo;
    engine::Ref<engine::Transform> AddTypes;
    bool isKeyEscapeClicked = false;

    static engine::Template Template();
    // The reward of the ad, with or without the page to show it.
    static void CreditDiamonds(int count);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void SetRefitInfo();
    void OnGetDiamondBtn();
    void OnCloseBtn(bool click);
    void LightEffect();
    void DestroyPage();

    ZANDROVE_METHODS(RefitBikeUI, ZMETHOD(RefitBikeUI, LightEffect), ZMETHOD(RefitBikeUI, DestroyPage))

  private:
    void OnKeyEscapeClicked();
    int RewardCount() const;
    bool closing_ = false;
};

}  // namespace zandrove
