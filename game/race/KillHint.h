#pragma once
// The kill popup of the race HUD: the kill's name ("kill1" .. "kill8") and its coins punch in,
// then the icon flies to the HUD's kill counter while the popup fades, and it goes 1.75 s after
// it came. Only one is on screen: a new popup removes the last one on its first frame. Popups go
// back to the hub's pool (HudPopups) to be shown again; one made outside it is destroyed.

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

    // Each showing takes over on its first frame, a reused popup as a new one.
    void OnEnable() override;
    void Update() override;
    // `n` the race's kill count, `killCoins` the kill's coins after the coin bonus.
    void UpdateKillText(int n, int killCoins);

    // Off the screen: back to the pool, or destroyed when it is not from there.
    void Retire();

  private:
    engine::Routine Animate();
    bool takeOver_ = false;
};

}  // namespace zandrove
