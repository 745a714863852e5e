#pragma once
// The menu's activity entrance as a play session's player uses it. Once the other menu visits are
// done and while the menu's time leaves room, the bot unfolds the "more" list; when the activity entrance shows there it presses it.
// Two or more running activities bring the activity list: the bot reads its rows and goes to the
// festival (the row marked new) when the page the menu pushed was closed with its ad left for
// later, else to the first row not marked new (the warm-up or the three-day activity), or closes
// the list when there is none. One activity opens at once. The pages that open are the activities bot's to play and
// close (app/PlayActivities.h). The line: "Activity list: New Year Rider, Spring Festival
// Warm-up; went to Spring Festival Warm-up; warm-up page opened".

#include <ostream>
#include <string>

#include "app/PageWatch.h"
#include "app/PlayVisit.h"
#include "game/liveops/ActivityList.h"
#include "game/liveops/FestivaIActivityUI.h"
#include "game/liveops/FestivalsActivityPreheatUI.h"
#include "game/liveops/TLActivityUI.h"

namespace engine {
class World;
}

namespace zandrove {

class PlayActivities;

class PlayActivityList {
  public:
    explicit PlayActivityList(const PlayActivities& activities) : activities_(activities) {}

    // Every frame while the main scene is active, after the frame: `mayVisit` once the menu rests
    // and the visits before this one are done.
    void Step(engine::World& world, bool ready, bool mayVisit);
    // A look the menu's time did not leave room for is no planned visit missed: it says so.
    void Report(std::ostream& out, bool final = false);
    bool Done() const { return visit_.Done(); }

  private:
    enum class Phase { Waiting, Unfold, List, Activity, Done };

    void Unfold(engine::World& world);
    void List(engine::World& world);
    void Activity(engine::World& world);

    const PlayActivities& activities_;
    PlayVisit<Phase> visit_{"Activity list"};
    PageWatch<ActivityList> list_;
    PageWatch<FestivaIActivityUI> festival_;
    PageWatch<FestivalsActivityPreheatUI> preheat_;
    PageWatch<TLActivityUI> threeDay_;
    std::string line_;
};

}  // namespace zandrove
