#pragma once
// The on/off switch of the settings and consent pages: the switch's image turns green or grey and
// its knob, the child "circle", slides right or left with a small squash.

#include "engine/core/Transform.h"
#include "engine/math/Color.h"

namespace zandrove {

class SwitchLook {
  public:
    static constexpr float kDuration = 0.3f;
    static constexpr float kKnobX = 35.0f;
    static engine::Color OnColor() {
        return engine::Color(12.0f / 255.0f, 201.0f / 255.0f, 7.0f / 255.0f, 1.0f);
    }
    static engine::Color OffColor() {
        return engine::Color(94.0f / 255.0f, 94.0f / 255.0f, 94.0f / 255.0f, 1.0f);
    }

    // All tweens start at once; a switch without an image or a knob only moves what it has.
    static void Apply(engine::Transform* tran, bool sw);
};

}  // namespace zandrove
