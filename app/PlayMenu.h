#pragma once
// The main menu's pushes as a play session's player meets them: each page or popup the menu opens by
// itself is named in the order it shows (the announcements by id, the compensation notice, the
// festival, its warm-up at a daily refresh, the skin discount, the quest and sign popups), and the
// pages no other bot answers are closed with their own close button once their pop-in is over. The
// transcript's menu line names them: "Main menu: Highway 66, level 12; pushes: announcement 1,
// festival; red points: garage".

#include <set>
#include <string>
#include <vector>

#include "app/PageWatch.h"
#include "game/garage_shop/shop/SkinDiscountUI.h"
#include "game/liveops/AnnouncementUI.h"
#include "game/liveops/DynamicAnnouncementUI.h"
#include "game/liveops/FestivalsActivityPreheatUI.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace zandrove {

class PlayMenu {
  public:
    // Every frame while the main scene is active, after the frame.
    void Step(engine::World& world);
    // "announcement 2, announcement 1, quest popup", or "none".
    std::string Pushes() const;

  private:
    PageWatch<DynamicAnnouncementUI> announcement_;
    PageWatch<AnnouncementUI> notice_;
    PageWatch<SkinDiscountUI> discount_;
    PageWatch<FestivalsActivityPreheatUI> preheat_;
    void Seen(const std::string& push);
    // Taps the page's close button once it has shown for a while; true when it did.
    bool Close(engine::World& world, engine::GameObject* page);

    std::vector<std::string> pushes_;
    std::set<std::string> seen_;
    std::set<int> announcements_;
    int pageFrames_ = 0;
    int settledFrames_ = 0;
};

}  // namespace zandrove
