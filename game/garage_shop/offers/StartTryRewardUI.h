#pragma once
// The try offer at the race start: one unowned trial skin drawn with equal chances (or an N2O
// charge when none is left) for a rewarded video ("trySkin"). Nothing in the game opens it yet. Its
// grant leaves the hub's isClearTry alone, so the skin lasts until the return's next reset. An ad
// outcome that finds the page gone grants nothing.

#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/garage_shop/offers/TryOffer.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace zandrove {

class StartTryRewardUI : public engine::Behaviour {
    ZANDROVE_METHODS(StartTryRewardUI, ZMETHOD(StartTryRewardUI, WaitingNOTHANKSBtn),
                     ZMETHOD(StartTryRewardUI, RotateEffect))

  public:
    static constexpr const char* kTemplateName = "StartTryRewardUIPrefab";
    int currentTrySkinId = 0;
    engine::Ref<engine::Camera> PlayerCamera;
    engine::Ref<engine::Transform> ShowModel;
    engine::Ref<engine::Transform> Panel;
    TryOffer::Models models;

    void Start() override;
    void OnDestroy() override;
    void OnTryWatchVideoBtn();
    // The grant, then the page closes.
    void TryReward();
    void OnNOTHANKSBtn();
    void WaitingNOTHANKSBtn();
    void RotateEffect();

    static void OnAdResult(engine::Ref<StartTryRewardUI> page, bool earned);
    static engine::Template Template();
};

}  // namespace zandrove
