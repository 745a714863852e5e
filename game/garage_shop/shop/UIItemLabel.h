#pragma once
// A small widget that presents one item row: its quality colour and background, its name and icon
// and, when asked, how the player gets it (the ads watched towards it, or its gold or diamond
// price). It sits in a row whose child 1 is a button (child 0 its icon, child 1 an ad mark, an
// optional child 2 a further mark); the quest page and the purchase result pages use it.

#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace zandrove {

struct ItemEntity;

class UIItemLabel : public engine::Behaviour {
  public:
    static constexpr const char* kTemplateName = "UIItemLabel";

    engine::Ref<engine::Image> qualityLabelBG;
    engine::Ref<engine::Text> qualityLabel;
    engine::Ref<engine::Image> itemIcon;
    engine::Ref<engine::GameObject> gainGO;
    engine::Ref<engine::Image> gainIcon;
    engine::Ref<engine::Text> gainLabel;
    engine::Ref<engine::Image> self;

    // A row "UIItemLabel" (child 0, the label) beside its button "Btn" (child 1) with "Icon",
    // "AdMark" and "Mark".
    static engine::Template Template();

    void Init(const ItemEntity& item, bool showGainProcee);

  private:
    void ShowGain(const ItemEntity& item);
    void SetRowButton(bool adMarks);
};

}  // namespace zandrove
