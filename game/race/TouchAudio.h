#pragma once
// The screens' tap sound: every press of the primary pointer is logged and, while switched on,
// plays the touch sound through the hub.

#include "engine/anim/AudioClip.h"
#include "engine/core/Behaviour.h"

namespace zandrove {

class TouchAudio : public engine::Behaviour {
  public:
    bool isClickAudioOn = false;
    engine::AudioClipPtr UITouchAudio;
    void Update() override;
};

}  // namespace zandrove
