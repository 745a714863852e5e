#pragma once
// The item-unlocked tips box of a cleared level: shown at full size at once, it grants the level's
// unlocked item as a gift (once) and shows its name, icon and description. Its confirm button and
// the Back key (once per showing) hide the race's end page and close it with the base's
// scale-out; on a reward level its end leads back to the menu.

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/screens/hub/UITipsBoxBase.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace zandrove {

class UIUnlockItemTipsBox : public UITipsBoxBase {
  public:
    static constexpr const char* kTemplateName = "UIUnlockItemTipsBox";

    engine::Ref<engine::Text> itemName;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::GameObject> PropDesc;
    bool isKeyEscapeClicked = false;

    static engine::Template Template();

    void SetSelfTipsBoxType() override { selfTipsBoxType = EnumTipsBoxType::unlockItem; }
    void OnEnable() override;
    void OnDisable() override;
    void OnclickConfirm();

  private:
    bool granted_ = false;
    bool listening_ = false;
    void Fill();
    void OnKeyEscape();
};

}  // namespace zandrove
