#pragma once
// Every sound started in one world, in order, for tests and the session report; and the
// listener's global volume and pause, which belong to the world as well.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/World.h"

namespace engine {

struct AudioPlay {
    std::string clip;
    std::string source;   // the playing object's name
    double time = 0.0;    // unscaled seconds since the world started
    float volume = 1.0f;  // the source's volume times a one-shot's scale
    float pitch = 1.0f;
    bool oneShot = false;
    bool mute = false;
};

class AudioLog : public WorldService {
  public:
    explicit AudioLog(World& world) : world_(world) {}

    void Record(AudioPlay play);
    const std::vector<AudioPlay>& entries() const { return entries_; }
    int Count(std::string_view clip) const;
    // The latest play of that clip, or null.
    const AudioPlay* Last(std::string_view clip) const;
    void Clear() { entries_.clear(); }
    double now() const { return world_.time().unscaledTime; }

    float listenerVolume = 1.0f;
    bool listenerPaused = false;

  private:
    World& world_;
    std::vector<AudioPlay> entries_;
};

}  // namespace engine
