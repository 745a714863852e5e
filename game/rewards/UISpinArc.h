#pragma once
// One arc of the spin wheel: a skin arc shows the wheel's skin icon, an item arc the prize's icon
// and its amount, each on its background colour. The popup makes six of them under its "arcs".

#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace zandrove {

struct SpinConfigEntity;

class UISpinArc : public engine::Behaviour {
  public:
    static constexpr const char* kTemplateName = "UISpinArc";

    engine::Ref<engine::GameObject> skin;
    engine::Ref<engine::Image> skinIcon;
    engine::Ref<engine::Image> item;
    engine::Ref<engine::Text> amount;
    engine::Ref<engine::Image> BG;

    // "BG", "skin" with "skinIcon", "item" and "amount", pointing out from the wheel's centre.
    static engine::Template Template();

    void ShowSkin(const engine::SpritePtr& icon, const engine::SpritePtr& background);
    // `background` may be empty: the arc keeps the one it has.
    void ShowItem(const SpinConfigEntity& config, const engine::SpritePtr& icon, const engine::SpritePtr& background);
};

}  // namespace zandrove
