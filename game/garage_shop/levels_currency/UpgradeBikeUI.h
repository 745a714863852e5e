#pragma once
// The bike-upgraded popup: the upgrade panel makes it under the hub at each bike-level rise. It shows
// the worn bike and rider in a small showcase with the new level and top speed, and pays the level's
// diamond reward for a rewarded ad (the shared popup's route).

#include "engine/assets/Template.h"
#include "game/garage_shop/levels_currency/BikeRewardPopup.h"

namespace zandrove {

class UpgradeBikeUI : public BikeRewardPopup {
  public:
    static constexpr const char* kTemplateName = "UpgradeBikeUIPrefab";

    engine::Ref<engine::GameObject> RiderModel;

    // "Panel" with "ShowModel" (its camera), "TopPanel", "MiddlePanel/BikeNameText",
    // "MiddlePanel/LightParent", "GetDiamondBtn/diamondText" and "GetNow".
    static engine::Template Template();

    void Start() override;
    // 0 closed by the player, 1 after the reward.
    void OnCloseBtn(int click) { BikeRewardPopup::OnCloseBtn(click != 0); }
    void RotateEffect();
};

}  // namespace zandrove
