#pragma once
// The garage's refits as a play session's player buys them: back on the menu after a race, when the
// next stage of the bike it rides (else of another bike it owns) is within its diamonds, the bot
// opens the garage, picks that bike on the bike tab, taps the refit button, picks the next stage on the refit
// strip and buys it, waits out the hammer, looks at the result page and closes it, then leaves the refit
// panel and the garage. One transcript line says what it did: "Refit: Bike_Bolt stage 1 for 60 diamonds;
// riding Bike_Bolt_Refit1 [wallet 5630 coins, 123 diamonds]".

#include <ostream>

namespace engine {
class World;
}

namespace zandrove {

class PlayRefit {
  public:
    // On the menu after a race: at most one stage a session, stepping the frames the visit needs.
    void AfterRace(engine::World& world, std::ostream& out);

  private:
    bool tried_ = false;
};

}  // namespace zandrove
