#pragma once
// The kill popup of the race HUD: the kill's name ("kill1" .. "kill8") and its coins punch in,
// then the icon flies to the HUD's kill counter while the popup fades, and it goes 1.75 s after
// it came. Only one is on screen: a new popup removes the last one on its first frame.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/WorldStatic.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Text.h"

namespace zandrove {

class KillHint : public engine::Behaviour {
  public:
    // The popup on screen.
    static inline engine::WorldStatic<engine::Ref<KillHint>> last;

    engine::Ref<engine::Transform> icon;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Text> goldText;

    // The kill names run out at the eighth.
    static constexpr int kMaxKillName = 8;

    void Start() override;
    // `n` the race's kill count, `killCoins` the kill's coins after the coin bonus.
    void UpdateKillText(int n, int killCoins);

  private:
    engine::Routine Animate();
};

}  // namespace zandrove
