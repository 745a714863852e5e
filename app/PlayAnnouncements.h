#pragma once
// The server announcements as a play session's player meets them on the main menu: each one the
// popup shows is read and taken with its OK button (through the event system, once its scale-in
// lets the tap through); the transcript names them in the order shown, with what OK paid:
// "Announcements: 2 (repeat), 1 (+500 coins)".

#include <ostream>
#include <string>
#include <vector>

#include "app/PageWatch.h"
#include "game/liveops/DynamicAnnouncementUI.h"

namespace engine {
class World;
}

namespace zandrove {

class PlayAnnouncements {
  public:
    // Every frame while the main scene is active, after the frame.
    void Step(engine::World& world);
    // The transcript line, once something was shown; at the end (`final`) also when nothing was.
    void Report(std::ostream& out, bool final = false);
    // Taps OK on the announcement popup when it can take the tap; true when it did, with the
    // announcement it took in `taken` ("2 (repeat)", "1") when given.
    // `popup` is the caller's eye on the popup.
    static bool TapOk(engine::World& world, PageWatch<DynamicAnnouncementUI>& popup, std::string* taken = nullptr);

  private:
    PageWatch<DynamicAnnouncementUI> popup_;
    std::vector<std::string> shown_;
    int lastId_ = -1;
    int coinsBefore_ = 0;
    bool pending_ = false;
    bool reported_ = false;
};

}  // namespace zandrove
