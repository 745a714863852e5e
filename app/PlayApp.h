#pragma once
// The phone's app across the sessions of a day. The first session starts it (the real start-up);
// at a session's end it goes to the background as a phone's app does, focus lost and then paused
// (the game saves the player state on the focus loss, the store writes its file on the pause), and
// sleeps there while the clock jumps; the next session brings it back, resumed and then focused,
// without a new start, so the game's own resume handlers (the daily refresh that came while it
// slept, stamina, the online-time counter) run as on a phone. A kill drops it as it stands.

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

namespace engine {
class DateTime;
class World;
}  // namespace engine

namespace zandrove {

class PlayApp {
  public:
    PlayApp();
    ~PlayApp();
    PlayApp(const PlayApp&) = delete;
    PlayApp& operator=(const PlayApp&) = delete;

    // A new start: the world the start-up runs in (any earlier one is dropped first).
    engine::World& Start(uint32_t seed);
    bool running() const { return world_ != nullptr; }
    // In the background since the last session ended.
    bool asleep() const { return world_ && asleep_; }
    engine::World& world() { return *world_; }
    // The analytics trace's file; it outlives the world that writes to it.
    std::ofstream& traceFile() { return trace_; }

    static constexpr const char* kSaved = "the game saved the player state";
    // Focus lost, then paused. Returns what the game did, for the transcript: kSaved, or why it
    // did not save.
    std::string ToBackground();
    // The phone wakes at `local` (never earlier than the clock already is: a sleeping phone's clock
    // only moves on), then the app is resumed and focused. Returns the hours it slept.
    double Resume(const engine::DateTime& local);
    // Dropped without warning: no handler of the game runs, only what was saved stays.
    void Kill();

  private:
    std::ofstream trace_;  // before the world: it must outlive the log that writes to it
    std::unique_ptr<engine::World> world_;
    bool asleep_ = false;
};

}  // namespace zandrove
