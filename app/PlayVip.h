#pragma once
// The VIP page as a play session's player looks at it from the main menu. Once the menu rests and
// the other menu bots are done, the bot taps the menu's VIP button, reads what the subscription
// offers and leaves by the page's return button without subscribing (the week's one purchase is a
// diamond pack); the wallet counters the page hid must show again after it: "VIP page: subscribe
// and restore offered; Subscribe to remove ads, Claim 30 diamonds every day; returned, wallet shown".

#include <ostream>
#include <string>

#include "app/PageWatch.h"
#include "app/PlayVisit.h"
#include "game/liveops/SubscribeVIP.h"

namespace engine {
class World;
}

namespace zandrove {

class PlayVip {
  public:
    // Every frame while the main scene is active, after the frame: `ready` once the menu rests,
    // `mayVisit` once the other menu bots are done too.
    void Step(engine::World& world, bool ready, bool mayVisit);
    void Report(std::ostream& out, bool final = false) { visit_.Report(out, final); }
    bool Done() const { return visit_.Done(); }

  private:
    enum class Phase { Waiting, Page, Back, Done };

    PlayVisit<Phase> visit_{"VIP page"};
    PageWatch<SubscribeVIP> page_;
    std::string line_;
};

}  // namespace zandrove
