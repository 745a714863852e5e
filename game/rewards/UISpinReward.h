#pragma once
// The spin wheel's reward card: the prize's kind, and for a skin its quality label and name, for
// an item its name and amount. Its texts start transparent and fade in as the prize's icon lands.

#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace zandrove {

struct ItemEntity;
struct SpinConfigEntity;

class UISpinReward : public engine::Behaviour {
  public:
    static constexpr const char* kTemplateName = "UISpinReward";
    static constexpr float kFadeSeconds = 0.3f;

    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> skinName;
    engine::Ref<engine::Text> itemValueType;
    engine::Ref<engine::Image> valueTypeBG;
    engine::Ref<engine::Text> amount;

    // "title", "valueTypeBG" with "itemValueType", "skinName" (outlined) and "amount".
    static engine::Template Template();

    void SetSkin(const ItemEntity& item);
    void SetItem(const SpinConfigEntity& config);
    void DelaySkinAnimation();
    void DelayItemAnimation();
};

}  // namespace zandrove
