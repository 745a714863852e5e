#pragma once
// The level strip of the main page: the current map's picture and name and one slot per level of
// its page (passed, current, coming), each with its number or type picture and a bubble naming
// what the level unlocks. It redraws after each entrance of the main page, pops the current slot
// and then reveals the start button. A page holds as many levels as map 1 has; a slot whose level
// has no row is hidden, so a map of another length or a gap in the ids draws what it has.

#include <string>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Color32.h"
#include "engine/ui/Sprite.h"
#include "game/types/EnumViewType.h"

namespace engine {
class GameObject;
class Image;
class Localize;
class Text;
}  // namespace engine

namespace zandrove {

struct LevelEntity;

class UILevelInfoComponent : public engine::Behaviour {
  public:
    static constexpr const char* kTemplateName = "LevelSlot";

    engine::Ref<engine::Image> bg;
    engine::Ref<engine::Text> level;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Transform> tips;
    engine::Ref<engine::Image> tipsBG;
    engine::Ref<engine::Image> tipsBGLight;
    engine::Ref<engine::Image> tipsIcon;

    static engine::Template Template();
};

class UIMainLevelPlane : public engine::Behaviour {
  public:
    engine::SpritePtr bgCompleted, bgUnCompleted, bgCurrent;
    engine::SpritePtr rewardIcon, stuckPointIcon, completedIcon;
    engine::Color32 completedColor{255, 255, 255, 255};
    engine::Color32 uncompletedColor{150, 150, 150, 255};
    engine::Color32 currentColor{255, 220, 0, 255};
    engine::SpritePtr spinIcon, superSpinIcon, magentIcon, doubleIcon, fuelIcon, rainbowIcon, shieldIcon, n2oIcon;
    engine::Ref<engine::Image> bg;
    engine::Ref<engine::Image> NewBG;
    engine::Ref<engine::Localize> title;
    engine::Ref<engine::Transform> progress;
    engine::Template levelInfoPrefab;
    int displayAmount = 10;
    float scale = 1.2f;
    float animeScaleTime = 1.0f;
    bool isFixedToScreen = false;
    bool isFirstLoad = true;
    std::vector<engine::Ref<UILevelInfoComponent>> levelInfos;
    float playAnimationDelayTime = 0.5f;
    bool isMain = false;
    float animeMapChangeScaleTime = 0.3f;
    float animeMapChangeIntervalTime = 0.2f;
    float tipsHighlightScale = 1.5f;
    std::string befor_mapIcon;

    // The strip's parts under `root` (the map pictures, the title, the slot row) and its looks.
    static void Build(engine::GameObject* root);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void Refresh(int uselevel, bool showUseLevelTips = false);
    void RefreshLevel(EnumViewType view);
    void PlayLevelUpAnimation();
    void PlayScaleAnimation();
    void OnPlayLevelUpAnimationEnded();
    void OnShowTipsAnimationEnded();
    void SetInfo(int slot, const LevelEntity& row, engine::Color32 colour);
    void SetTips(int slot, const LevelEntity& row);
    void HideTips(int slot);

    // The first level of the page that holds `level`.
    int FirstOfPage(int level) const;

    ZANDROVE_METHODS(UIMainLevelPlane, ZMETHOD(UIMainLevelPlane, PlayScaleAnimation))

  private:
    engine::Routine Refreshing(int level);
    engine::Routine MapChanging();
    void RevealStartButton();
    UILevelInfoComponent* Slot(int k) const;
    int raceLevel_ = 0;
};

}  // namespace zandrove
