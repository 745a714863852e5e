#pragma once
// The garage as a play session shows it. Once the garage is open to the player and the shop bot is
// done, the bot taps the menu's garage button, visits every tab, equips an owned rider, buys one prop
// (for diamonds when it can, else for an ad if its mind allows), looks into the photo album ("Album: 3 photos; frame 6
// for sale at 100") and leaves. Before the garage opens the line says so.

#include <optional>
#include <ostream>
#include <string>

namespace engine {
class World;
}

namespace zandrove {

class PlayGarage {
  public:
    // Every frame while the main scene is active, after the frame: `ready` once the menu rests,
    // `mayVisit` once the other bots are done too.
    void Step(engine::World& world, bool ready, bool mayVisit);
    void Report(std::ostream& out, bool final = false);
    bool Done() const { return phase_ == Phase::Done; }
    // Between its first tap and its end.
    bool InVisit() const { return phase_ != Phase::Waiting && phase_ != Phase::Done; }

  private:
    enum class Phase { Waiting, Tabs, Rider, Equip, Props, AwaitProp, Album, InAlbum, Leave, Done };
    void Next(Phase phase);
    bool Tap(engine::World& world, const std::string& below);

    Phase phase_ = Phase::Waiting;
    // The visits before this one were over while the session still had time.
    bool turnCame_ = false;
    int waitFrames_ = 0;
    int tab_ = 0;
    int tabsVisited_ = 0;
    int rider_ = 0;
    int prop_ = 0;
    int propsBefore_ = 0;
    int diamondsBefore_ = 0;
    std::string equipped_ = "none", bought_ = "nothing";
    std::optional<std::string> line_;
    std::optional<std::string> album_;
    bool reported_ = false;
};

}  // namespace zandrove
