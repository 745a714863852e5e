#pragma once
// The try-bike offer: the bike some bike levels above the player's own for a rewarded video
// ("motoTry"), or a trial N2O when no such bike exists. Nothing in the game opens it yet. Going
// away it sets the hub's isTryClickContiune. An ad outcome that finds the page gone grants nothing.

#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/garage_shop/offers/TryOffer.h"

namespace engine {
class Camera;
class Text;
class Transform;
}  // namespace engine

namespace zandrove {

class TryBikeUI : public engine::Behaviour {
    ZANDROVE_METHODS(TryBikeUI, ZMETHOD(TryBikeUI, WaitingNOTHANKSBtn), ZMETHOD(TryBikeUI, RotateEffect))

  public:
    static constexpr const char* kTemplateName = "TryBikeUIPrefab";
    int currentTrySkinId = 0;
    engine::Ref<engine::Camera> PlayerCamera;
    engine::Ref<engine::Transform> ShowModel;
    engine::Ref<engine::Transform> ShowModelTran;
    engine::Ref<engine::Text> value;
    TryOffer::Models models;

    void Start() override;
    void OnDestroy() override;
    // The trial (bike or N2O), then the page goes.
    void TryReward();
    void OnTryWatchVideoBtn();
    void OnNOTHANKSBtn();
    void WaitingNOTHANKSBtn();
    void RotateEffect();

    // The bike of bike level `CurrentBikeLevel` + the tuning's gap, the last row's when beyond it.
    static int OfferedBike();
    static void OnAdResult(engine::Ref<TryBikeUI> page, bool earned);
    static engine::Template Template();
};

}  // namespace zandrove
