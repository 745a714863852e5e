#pragma once
// The supply-box opening page, made by the hub for a box type (1 normal, 2 luxury, 3 points box).
// So far the page's frame: the closed and open box pictures, the hidden rewards, the opening
// animation and the take button; the draw and the rewards land with the rewards.

#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/WorldStatic.h"

namespace zandrove {

class OpenBox : public engine::Behaviour {
  public:
    static constexpr const char* kTemplateName = "OpenBox";

    static inline engine::WorldStatic<engine::Ref<OpenBox>> instance;

    int boxType = 1;
    // Raised once, as the take button closes the page.
    engine::Event<> OnGetBoxRewards;

    // "Boxs/Box_close", "Boxs/Box_Open", "Rewards" and an animator, switched off until opened.
    static engine::Template Template();

    void Awake() override;
    // 1..3; anything else is refused with a warning and the type is kept.
    void SetBoxType(int type);
    // The take button: raises OnGetBoxRewards and closes the page (once).
    void OnGetRewardsBtn();

  private:
    bool taken_ = false;
};

}  // namespace zandrove
