#pragma once
// One level row of the battle-pass page: the free reward on the left, the advance's on the right.
// A reward can be claimed exactly when its overlay is hidden; a prop waits for the stage that
// unlocks it, and the advance's reward for the advance.

#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Sprite.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace zandrove {

struct battlePassEntity;

class BattlePassUIItem : public engine::Behaviour {
  public:
    static constexpr const char* kTemplateName = "BattlePassUIItem";

    engine::Ref<engine::Image> bg;
    engine::Ref<engine::GameObject> lineTop;
    engine::Ref<engine::GameObject> currentPass;
    engine::Ref<engine::Text> currentLevel;
    engine::Ref<engine::Image> normalBg, superBg;
    engine::Ref<engine::Image> normalState, superState;
    engine::Ref<engine::Image> normalIcon, superIcon;
    engine::Ref<engine::Text> normalText, superText;
    engine::Ref<engine::GameObject> normalLightEffects, superLightEffects;
    engine::Ref<engine::GameObject> normalMake, superMake;
    engine::Ref<engine::Text> normalPropText, superPropText;
    engine::SpritePtr locked, unlocked;
    int myLevel = 0;
    int currLevel = 0;
    const battlePassEntity* data = nullptr;

    // "BG" with "LineTop", "CurrentPass", "Level", and "Normal"/"Super" each holding "State",
    // "Icon", "Text", "Light", "Make" and "PropText".
    static engine::Template Template();
    // The last row: "DiamondIcon" (a button) and "AwardText".
    static engine::Template LastTemplate();

    int SetInfo(int myLevel, int currLevel);
    void RefreshAwardState(bool isUnlocked);
    void OnReceiveAward(bool isLeft);
    // The reward of a track can be claimed now.
    bool Claimable(bool isLeft) const;
    // The track's item and count (1 for a skin).
    int Item(bool isLeft) const;
    int Count(bool isLeft) const;
    // Counts the track's reward as claimed (stored by the page's SaveDate).
    void MarkClaimed(bool isLeft);
};

}  // namespace zandrove
