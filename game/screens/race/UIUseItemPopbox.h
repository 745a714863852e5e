#pragma once
// The pre-race item popup (kind useItem): the prop slots and a start button. Start closes it at once,
// without its closing animation, and its destroy step applies the chosen props and then starts the
// race (the race start resets the race record, so the props must be applied first). Without
// "IsItemUseGuide" the function guide points at the first slot; choosing it starts the race.

#include "engine/assets/Template.h"
#include "engine/core/Object.h"
#include "engine/core/WorldStatic.h"
#include "game/screens/hub/UIPopBoxBase.h"

namespace engine {
class Transform;
}

namespace zandrove {

class UIUseItemPopbox : public UIPopBoxBase {
  public:
    static constexpr const char* kTemplateName = "UIUseItemPopbox";
    // The open popup.
    static inline engine::WorldStatic<engine::Ref<UIUseItemPopbox>> instance;
    // The row of slots.
    engine::Ref<engine::Transform> props;

    void Awake() override;
    void OnEnable() override;
    void OnPopBoxOpened() override;
    void SetSelfPopBoxType() override;
    // Once: the popup goes and the race starts.
    void OnClickStart();

    // A dim, "Panel" with the list "Panel/props" (4 slots) and "Panel/StartBtn".
    static engine::Template Template();

  private:
    bool started_ = false;
};

}  // namespace zandrove
