#pragma once
// The upgrade panel as a play session shows it: after each race the bot taps the cheapest affordable
// track of the menu's upgrade panel; when the bike-upgraded popup opens it takes the ad if the
// phone's ads succeed, else closes the popup. One transcript line per race says what it did; a race
// that does not end on the menu (the tutorial's) gets none.

#include <ostream>

namespace engine {
class World;
}

namespace zandrove {

class PlayUpgrades {
  public:
    // On the menu after a race: the tap, then as many frames as the popup needs.
    void AfterRace(engine::World& world, std::ostream& out);
};

}  // namespace zandrove
