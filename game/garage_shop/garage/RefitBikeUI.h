#pragma once
// The page that celebrates a bought refit stage over the garage: the worn bike turning in its own
// showcase, the stage and its bonuses, and extra diamonds (the bike level's `diamondRewardCount`) for
// a rewarded ad (the shared popup's route). Over a garage still shown it leaves the showroom look.

#include "engine/assets/Template.h"
#include "game/garage_shop/levels_currency/BikeRewardPopup.h"

namespace zandrove {

class RefitBikeUI : public BikeRewardPopup {
  public:
    static constexpr const char* kTemplateName = "RefitBikeUIPrefab";

    engine::Ref<engine::Transform> RefitInfo;
    engine::Ref<engine::Transform> AddTypes;

    static engine::Template Template();

    void Start() override;
    void SetRefitInfo();

  protected:
    void RestoreLook() override;
};

}  // namespace zandrove
