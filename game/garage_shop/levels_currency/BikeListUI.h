#pragma once
// The bike list page: every bike level with its bike, the bike of any reached level to ride, and a
// speed-upgrade button of its own with the bike-level progress bar. Made under the hub from its
// template; it destroys itself when closed (choosing a bike closes it too).

#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Sprite.h"
#include "game/core/tables/RaceTables.h"

namespace engine {
class RectTransform;
class ScrollRect;
class Transform;
}  // namespace engine

namespace zandrove {

class BikeListUI : public engine::Behaviour {
  public:
    static constexpr const char* kTemplateName = "BikeListUIPrefab";

    engine::Ref<engine::Transform> Panel;
    engine::Template BikeItemPrefab;
    engine::Ref<engine::RectTransform> BikeContent;
    engine::Ref<engine::ScrollRect> BikeContentScrollRect;
    engine::Color FontColorWhite{1, 1, 1, 1};
    engine::Color FontColorSelected{1.0f, 0.86f, 0.2f, 1};
    engine::Color FontColorGrey{0.5f, 0.5f, 0.5f, 1};
    engine::Color FontNameOutColor{0.1f, 0.3f, 0.6f, 1};
    engine::Color FontDescriptionOutColor{0.5f, 0.3f, 0.0f, 1};
    engine::Color FontOutColorNull{0, 0, 0, 0};
    engine::SpritePtr UnLockedBG, SelectedBG, LockedBG;
    engine::Ref<engine::Transform> UpgradeBtn;
    engine::Ref<engine::Transform> Speed_mask_light;
    engine::Ref<engine::GameObject> BeforeItemObj;
    std::vector<engine::Ref<engine::GameObject>> itemsList;
    engine::Sequence speedSeq;

    static engine::Template Template();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnBikeItem(engine::GameObject* item, int level);
    void OnCloseBtn();
    void OnClickUpgrade();
    void LookADRefresh();
    void RefreshUpgradeBtn();
    void RefreshLevleProgressState();
    void Refresh();
    void OnUpgradeBikeSuccessed();
    void Speed_mask_lightEffect();

    ZANDROVE_METHODS(BikeListUI, ZMETHOD(BikeListUI, Speed_mask_lightEffect))

  private:
    // The look of row `row`'s item: selected, locked or unlocked.
    void ApplyLook(engine::GameObject* item, const bikeLevelEntity& row);
};

}  // namespace zandrove
