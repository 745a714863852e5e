#pragma once
// The tutorial trial showcase: it puts the tutorial trial skin on at once (a bike, or else a rider)
// and grants it for the next race when confirmed. Nothing in the game opens it yet.

#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/garage_shop/offers/TryOffer.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace zandrove {

class TrySkinUI : public engine::Behaviour {
    ZANDROVE_METHODS(TrySkinUI, ZMETHOD(TrySkinUI, RotateEffect))

  public:
    static constexpr const char* kTemplateName = "TrySkinUIPrefab";
    int currentTrySkinId = 0;
    engine::Ref<engine::Camera> PlayerCamera;
    engine::Ref<engine::Transform> ShowModel;
    TryOffer::Models models;

    void Start() override;
    void OnDestroy() override;
    // The grant (the skin, or a trial N2O without one), then the page goes.
    void TryReward();
    void RotateEffect();

    static engine::Template Template();
};

}  // namespace zandrove
