#pragma once
// The time-limited activities as a play session's player meets them on the main menu. On a
// festival stage page the bot watches the stage's rewarded ads while they succeed, takes a quest
// stage's diamonds once two quests are done, and closes anything else; on the three-day page it
// collects today's reward (the left one) and orders tomorrow's (the right one), then closes it.
// The transcript gets one line per page: "Festival: stage 1 Rider_Yeti 3/5 ads",
// "Three-day activity: day 1 collected 50 diamonds; day 2 ORDER Mark_Lightning", the wait for
// stage 2 once, and the activity button's changes.

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "app/PageWatch.h"
#include "game/liveops/ActivityButton.h"
#include "game/liveops/FestivaIActivityUI.h"
#include "game/liveops/TLActivityUI.h"

namespace engine {
class World;
}

namespace zandrove {

class PlayActivities {
  public:
    // How long the bot waits for one rewarded ad's outcome before it gives the page up.
    static constexpr double kAdSeconds = 25.0;
    // How long after a race the bot keeps taking the pages that the way back opened.
    static constexpr double kAfterRaceSeconds = 12.0;

    // Every frame while the main scene is active, after the frame.
    void Step(engine::World& world);
    // After a race, back on the menu: steps the world while the pages that opened are taken.
    void AfterRace(engine::World& world);
    void Report(std::ostream& out);

  private:
    void Festival(engine::World& world);
    void ThreeDay(engine::World& world);
    void Button(engine::World& world);
    void Note(std::string line) { lines_.push_back(std::move(line)); }

    std::vector<std::string> lines_;
    PageWatch<FestivaIActivityUI> festivalPage_;
    PageWatch<TLActivityUI> threeDayPage_;
    PageWatch<ActivityButton> button_;
    bool waitNoted_ = false;
    // The festival page the bot is on.
    const void* page_ = nullptr;
    std::string festivalLine_;
    int progress_ = -1;
    double adAsked_ = -1.0;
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
