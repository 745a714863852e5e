#pragma once
// The after-race try offer. The first time it puts the first-trial skin on at once and offers only
// "FreeTryBtn"; later it draws an unowned trial skin by weight and grants it for a rewarded video
// ("try"). With no skin to offer it keeps its N2O panel and grants a trial N2O instead. Closing sets
// the hub's isTryClickContiune, which the return to the menu waits for. The Back key closes it once
// per opening. A skin preset on the page before its first frame is only shown, as a bike-tab
// item on the far showcase; the buttons then grant it. An ad outcome that finds the page gone grants nothing and says so.

#include <string>

#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "game/garage_shop/offers/TryOffer.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace zandrove {

class TryRewardUI : public engine::Behaviour {
    ZANDROVE_METHODS(TryRewardUI, ZMETHOD(TryRewardUI, WaitingNOTHANKSBtn), ZMETHOD(TryRewardUI, RotateEffect),
                     ZMETHOD(TryRewardUI, showDrive_001))

  public:
    static constexpr const char* kTemplateName = "TryRewardUIPrefab";
    int currentTrySkinId = 0;
    engine::Ref<engine::Camera> PlayerCamera;
    engine::Ref<engine::Transform> ShowModel;
    engine::Ref<engine::Transform> ShowModelTran;
    engine::Vector3 roundGasPos;
    TryOffer::Models models;
    std::string itemModel;
    bool isKeyEscapeClicked = false;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void TryReward();
    void OnTryWatchVideoBtn();
    void OnNOTHANKSBtn();
    void WaitingNOTHANKSBtn();
    void RotateEffect();
    void showDrive_001();

    // The outcome of the page's video; `page` may be gone by then.
    static void OnAdResult(engine::Ref<TryRewardUI> page, bool earned);
    static engine::Template Template();

  private:
    void OnKeyEscapeClicked();
    void ShowOffer();
    // A skin preset on the page: shown as a bike-tab item, nothing drawn or granted.
    void ShowPreset();
    void ShowItem(const ItemEntity& item);
    void DescribeAndDetach(const ItemEntity& item, const std::string& slotTerm);
    bool closed_ = false;
};

}  // namespace zandrove
