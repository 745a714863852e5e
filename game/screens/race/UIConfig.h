#pragma once
// The shared look of reward cards and item labels: one colour and background per item quality
// (basic 0, rare 1, epic 2) and one icon per reward type (gold 0, diamond 1, ad 2). One instance
// lives on the main canvas; its values come with its scene object.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/WorldStatic.h"
#include "engine/math/Color32.h"
#include "engine/ui/Sprite.h"

namespace engine {
class GameObject;
}

namespace zandrove {

class UIConfig : public engine::Behaviour {
  public:
    static inline engine::WorldStatic<engine::Ref<UIConfig>> Instance;

    engine::Color32 colorItemQualityBasic;
    engine::Color32 colorItemQualityRare;
    engine::Color32 colorItemQualityEpic;
    engine::SpritePtr iconGold;
    engine::SpritePtr iconDiamond;
    engine::SpritePtr iconAD;
    engine::SpritePtr itemBGBasic;
    engine::SpritePtr itemBGRare;
    engine::SpritePtr itemBGEpic;

    // The scene object's values, from the registered icons and backgrounds.
    static void Fill(UIConfig* config);

    void Awake() override { Instance = engine::Ref<UIConfig>(this); }
};

}  // namespace zandrove
