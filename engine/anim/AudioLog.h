#pragma once
// The sounds started in one world, for tests and the session report: the last kCapacity plays in
// order (a ring made whole with the log, so a long session of many races keeps a bounded log and
// recording reuses its slots without allocating) and the total plays of each clip; and the
// listener's global volume and pause, which belong to the world as well.

#include <string>
#include <string_view>
#include <utility>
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
    static constexpr size_t kCapacity = 256;
    // The clip and source names a slot holds without new storage.
    static constexpr size_t kNameRoom = 47;

    explicit AudioLog(World& world);

    void Record(std::string_view clip, std::string_view source, float volume, float pitch, bool oneShot,
                bool mute);
    // The plays still held, oldest first.
    std::vector<AudioPlay> entries() const;
    // Every play of the clip since the world started (or the last Clear).
    int Count(std::string_view clip) const;
    // The latest held play of that clip, or null.
    const AudioPlay* Last(std::string_view clip) const;
    void Clear();
    double now() const { return world_.time().unscaledTime; }

    float listenerVolume = 1.0f;
    bool listenerPaused = false;

  private:
    World& world_;
    std::vector<AudioPlay> slots_;  // kCapacity of them, a ring
    size_t next_ = 0;               // the slot the next play takes
    size_t held_ = 0;               // plays held, at most kCapacity
    // Plays per clip name, sorted by name; room for a game's clips from the start, so the first
    // play of a clip in the middle of a race takes no new storage.
    static constexpr size_t kClipsRoom = 64;
    std::vector<std::pair<std::string, int>> totals_;
};

}  // namespace engine
