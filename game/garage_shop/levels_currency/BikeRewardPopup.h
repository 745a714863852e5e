#pragma once
// What the two bike celebration popups share (the bike-upgraded popup and the refit result page):
// the bike in a showcase of its own at (1500, 1500, 0) with the showroom look, the bike level's
// diamond reward for a rewarded ad, the turning light, and the closing (by the player, the Back key
// once per opening, or after the reward).
//
// The ad's result comes 0.2 s after the video; the page may be gone by then (Back while the ad
// runs). The callback holds the page by a Ref: without the page the earned diamonds are still
// credited once and saved, and the visuals are skipped.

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

class BikeRewardPopup : public engine::Behaviour {
  public:
    static constexpr const char* kLabel = "bikeUpgradeReward";

    engine::Ref<engine::Transform> LightSprete;
    const zandrove::bikeLevelEntity* bikeLevelEntity = nullptr;
    engine::Ref<engine::GameObject> ShowModel;
    engine::Ref<engine::Transform> Panel;
    engine::Ref<engine::GameObject> model;
    engine::Ref<engine::Camera> PlayerCamera;
    bool isKeyEscapeClicked = false;

    // The reward of the ad, with or without the page to show it.
    static void CreditDiamonds(int count);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnGetDiamondBtn();
    // `click` true after the reward; false when the player declined or pressed Back.
    void OnCloseBtn(bool click);
    void LightEffect();
    void DestroyPage();

    ZANDROVE_METHODS(BikeRewardPopup, ZMETHOD(BikeRewardPopup, LightEffect), ZMETHOD(BikeRewardPopup, DestroyPage))

  protected:
    // The first frame's shared steps: the showcase moved away, the ad view, the level's row and the
    // showroom look, the diamond text and exposure.
    void OpenShowcase();
    // The bike of `itemId` under the showcase.
    engine::GameObject* PlaceModel(int itemId, const engine::Vector3& at, float yaw);
    // The pop-ins, the light, two short vibrations and the page's sound.
    void Celebrate(engine::Transform* nameText);
    // The look the page leaves behind: the level's, or the garage's when it is still shown.
    virtual void RestoreLook();
    int RewardCount() const;

  private:
    void OnKeyEscapeClicked();
    bool closing_ = false;
};

}  // namespace zandrove
