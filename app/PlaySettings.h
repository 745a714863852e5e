#pragma once
// The settings popup and the test build's tools as a play session shows them. Once the menu rests
// and the other menu bots are done, the bot's mind (app/PlayMind.h) chooses: on its first visit it
// opens the settings from the menu's button, flips vibration twice, switches the language to CN
// and back, and closes the page; later it flips one switch now and then and leaves the page
// alone otherwise. On a test build it
// then names the debug overlay's page, opens the GM panel from the menu's GM button, types 250,
// presses "AddCoinBtn", types 1 and presses "UseItemUIType" (the session's races then offer their
// items in the popup before the start, as a tester tries it) and closes the panel. Any other build
// shows neither, and the line says so.

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/PageWatch.h"
#include "app/PlayMind.h"
#include "game/settings_tools/GMUI.h"

namespace engine {
class World;
}

namespace zandrove {

class PlaySettings {
  public:
    // How many frames the bot waits between taps, so each tween and lock has ended.
    static constexpr int kSettleFrames = 30;

    // Every frame while the main scene is active, after the frame: `ready` once the menu rests,
    // `mayVisit` once the other bots are done too.
    void Step(engine::World& world, bool ready, bool mayVisit);
    void Report(std::ostream& out, bool final = false);
    // When the session's frame cap ends the visit midway: the settings page or the GM panel it
    // left open is closed, as a player closes it to start the race.
    void LeaveAtCap(engine::World& world);
    bool Done() const { return phase_ == Phase::Done; }
    // Between its first tap and its end.
    bool InVisit() const { return phase_ != Phase::Waiting && phase_ != Phase::Done; }

  private:
    enum class Phase { Waiting, Settings, Tools, Panel, Done };
    void Settings(engine::World& world);
    // A later visit: the one switch the mind chose, flipped, and the page closed.
    void FlipOne(engine::World& world);
    void Tools(engine::World& world);
    void Panel(engine::World& world);
    // One tap through the event system; false (and the visit ends with `why`) when it is refused.
    bool Tap(engine::World& world, const std::string& path, const char* why);
    void Fail(const std::string& line);
    // "Debug overlay: shown (activityInfo)", or why there is none.
    static std::string OverlayLine();

    PageWatch<GMUI> panel_;
    Phase phase_ = Phase::Waiting;
    // The visits before this one were over while the session still had time.
    bool turnCame_ = false;
    int step_ = 0;
    int waitFrames_ = 0;
    // Frames the settings button has been covered by the page going away before it.
    static constexpr int kCoveredFrames = 120;
    int coveredFrames_ = 0;
    int patience_ = 0;
    std::vector<std::string> vibration_, language_;
    int coinsBefore_ = 0, coinsAfter_ = 0;
    PlayMind::Setting choice_ = PlayMind::Setting::tour;
    int flippedFrom_ = 0;
    std::vector<std::string> lines_;
    size_t reported_ = 0;
};

}  // namespace zandrove
