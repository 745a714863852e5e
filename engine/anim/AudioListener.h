#pragma once
// The ears of the scene (on the main camera). Its volume and pause are global to the world:
// a paused listener holds every source where it is.

#include "engine/core/Behaviour.h"

namespace engine {

class AudioListener : public Behaviour {
  public:
    static float volume();
    static void SetVolume(float v);
    static bool pause();
    static void SetPause(bool paused);
};

}  // namespace engine
