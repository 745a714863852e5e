#pragma once
// The no-ads offer as a play session meets it. On a phone of the players the menu shows its
// no-ads button only after the third interstitial, and a tap on it buys remove-ads at once (no
// offer page), so the bot leaves it alone; a test build's tester pushes the offer from the GM panel
// ("PushNoAdUI"), reads the price and declines it with its close button (the week's one purchase is
// a diamond pack); once remove-ads is owned there is nothing to visit:
// "No-ads offer: pushed from the GM panel at $2.99; declined".

#include <ostream>
#include <string>

#include "app/PageWatch.h"
#include "app/PlayVisit.h"
#include "game/services/NoADUI.h"
#include "game/settings_tools/GMUI.h"

namespace engine {
class World;
}

namespace zandrove {

class PlayNoAd {
  public:
    // Every frame while the main scene is active, after the frame: `ready` once the menu rests,
    // `mayVisit` once the other menu bots are done too.
    void Step(engine::World& world, bool ready, bool mayVisit);
    void Report(std::ostream& out, bool final = false) { visit_.Report(out, final); }
    bool Done() const { return visit_.Done(); }

  private:
    enum class Phase { Waiting, Panel, Offer, Done };

    PlayVisit<Phase> visit_{"No-ads offer"};
    std::string line_;
    PageWatch<GMUI> panel_;
    PageWatch<NoADUI> offer_;
};

}  // namespace zandrove
