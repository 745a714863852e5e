#pragma once
// A voice starting, faded in over blendDuration seconds, for the dispatcher framework.

namespace zandrove {

class StartVoiceEvent {
  public:
    StartVoiceEvent(float volume, float blendDuration) : volume(volume), blendDuration(blendDuration) {}

    float volume = 0.0f;
    float blendDuration = 0.5f;
};

}  // namespace zandrove
