#pragma once
// The rainbow-ramp hint: once the rider on the ground passes `rainbow_z`, the screen dims and the
// race reads the player's hold as released until the player taps anew. A finger already down when
// the hint comes does not end it: only a new press does, and that press ends the hint for good
// (`GameData.hasRainbowTut`). The hub makes it (`UIManager.ShowRainbowTut`); a race reset destroys
// a leftover one.

#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

namespace zandrove {

class RainbowTut : public engine::Behaviour {
  public:
    static constexpr const char* kTemplateName = "RainbowTutMask";

    float rainbow_z = 400.0f;
    engine::Ref<engine::Image> mask;
    bool showmask = false;
    bool prev_pressed = true;
    float prev_z = 0.0f;

    // A full-screen dim "mask", clear and hidden, that never takes a touch.
    static engine::Template Template();

    void Update() override;

  private:
    void ShowHint();
};

}  // namespace zandrove
