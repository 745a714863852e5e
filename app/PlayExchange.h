#pragma once
// The coin exchange as a play session's player tries it: in the evening session, back on the menu
// after a race and holding diamonds to spare, the bot taps the "+" beside the coin counter, types
// how many diamonds it changes, reads the coins the popup offers, changes them once and closes
// the popup. One transcript line says what it did:
// "Exchange: 10 diamonds → +250 coins (offered 250) [wallet 5880 coins, 173 diamonds]".

#include <ostream>

namespace engine {
class World;
}

namespace zandrove {

class PlayExchange {
  public:
    // The evening session is the one at or after this local hour.
    static constexpr int kEveningHour = 18;
    // The bot keeps this many diamonds for the shop and the garage before it changes any.
    static constexpr int kSpareAbove = 60;
    static constexpr int kChanged = 10;

    // On the menu after a race: at most one exchange a session, stepping the frames it needs.
    void AfterRace(engine::World& world, std::ostream& out);

  private:
    bool tried_ = false;
};

}  // namespace zandrove
