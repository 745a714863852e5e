#pragma once
// The time-limited activities as a play session's player meets them on the main menu. On a
// festival stage page the bot watches one of the stage's rewarded ads each time the page opens,
// takes a quest stage's diamonds once two quests are done, and closes anything else; on the
// three-day page it
// collects today's reward (the left one) and orders tomorrow's (the right one), then closes it.
// The transcript gets one line per page: "Festival: stage 1 Rider_Yeti 3/5 ads",
// "Three-day activity: day 1 collected 50 diamonds; day 2 ORDER Mark_Lightning", the wait for
// stage 2 once, and the activity button's changes. The festival's warm-up page, whenever it comes
// (at level 5, or from the activity list), is read and closed: "Festival warm-up: 27d:03h left;
// closed".

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "app/PageWatch.h"
#include "game/liveops/ActivityButton.h"
#include "game/liveops/FestivaIActivityUI.h"
#include "game/liveops/FestivalsActivityPreheatUI.h"
#include "game/liveops/TLActivityUI.h"

namespace engine {
class World;
}

namespace zandrove {

class PlayActivities {
  public:
    // How long the bot waits for one rewarded ad's outcome before it gives the page up.
    static constexpr double kAdSeconds = 25.0;
    // How long the bot waits on a festival page for a video to be ready before it closes the page.
    static constexpr double kVideoWaitSeconds = 15.0;

    // Every frame while the main scene is active, after the frame.
    void Step(engine::World& world);
    // After a race, back on the menu: steps the world while the pages that opened are taken.
    void AfterRace(engine::World& world);
    void Report(std::ostream& out);
    // An activity page is open over the menu.
    bool Busy(engine::World& world);
    // While the menu's planned visits are ahead, a festival page the menu pushed is closed without
    // its ad (the ad holds the menu a while); the activity list's look then goes to the festival.
    void SetVisitsAhead(bool ahead) { visitsAhead_ = ahead; }
    bool FestivalAdWaiting() const { return festivalAdWaiting_; }

  private:
    void Festival(engine::World& world);
    void ThreeDay(engine::World& world);
    void WarmUp(engine::World& world);
    void Button(engine::World& world);
    void Note(std::string line) { lines_.push_back(std::move(line)); }

    std::vector<std::string> lines_;
    PageWatch<FestivaIActivityUI> festivalPage_;
    PageWatch<TLActivityUI> threeDayPage_;
    PageWatch<FestivalsActivityPreheatUI> warmUpPage_;
    // The warm-up page the bot closed (a reference: a later page may take the same address).
    engine::Ref<FestivalsActivityPreheatUI> warmUp_;
    PageWatch<ActivityButton> button_;
    bool waitNoted_ = false;
    // The festival page the bot is on.
    engine::Ref<FestivaIActivityUI> page_;
    bool onPage_ = false;
    bool visitsAhead_ = false;
    bool festivalAdWaiting_ = false;
    std::string festivalLine_;
    int lineItem_ = 0;  // the ad stage's skin the line counts ads for
    int progress_ = -1;
    double adAsked_ = -1.0;
    double pageAt_ = -1.0;  // when the page's ad button could first be pressed
    // The three-day page's visit.
    std::vector<std::string> threeDay_;
    bool onThreeDay_ = false;
    double threeDayAt_ = -1.0;
    double threeDayAd_ = -1.0;
    int threeDayLooks_ = 0;
    std::array<bool, 3> collected_{};
    std::string buttonState_;
};

}  // namespace zandrove
