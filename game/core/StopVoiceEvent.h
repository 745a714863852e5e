#pragma once
// A voice stopping, faded out over blendDuration seconds, for the dispatcher framework.

namespace zandrove {

class StopVoiceEvent {
  public:
    StopVoiceEvent(float volume, float blendDuration) : volume(volume), blendDuration(blendDuration) {}

    float volume = 0.0f;
    float blendDuration = 0.2f;
};

}  // namespace zandrove
