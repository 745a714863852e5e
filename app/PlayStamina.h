#pragma once
// The stamina counter on the main menu as a curious player taps it. Once the menu rests and the
// other menu bots are done, the bot taps the counter, reads the get-stamina page (the points an ad
// or a diamond exchange would give) and closes it without taking any; the game then asks once a
// run to allow notifications, and the bot answers "not now" with the question's close button:
// "Stamina page: 5/5; +5 for an ad or for 10 diamonds, 4 exchanges left; closed; the notification
// question closed".

#include <ostream>
#include <string>

#include "app/PageWatch.h"
#include "app/PlayVisit.h"
#include "game/liveops/StaminaPages.h"

namespace engine {
class World;
}

namespace zandrove {

class PlayStamina {
  public:
    // Every frame while the main scene is active, after the frame: `ready` once the menu rests,
    // `mayVisit` once the other menu bots are done too.
    void Step(engine::World& world, bool ready, bool mayVisit);
    void Report(std::ostream& out, bool final = false) { visit_.Report(out, final); }
    bool Done() const { return visit_.Done(); }

  private:
    enum class Phase { Waiting, Page, Question, Done };

    PlayVisit<Phase> visit_{"Stamina page"};
    PageWatch<UIGetStaminaPage> page_;
    PageWatch<StaminaPushUI> question_;
    std::string line_;
};

}  // namespace zandrove
