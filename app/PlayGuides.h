#pragma once
// The pages between a race and the next start as a player answers them. The way back brings
// notices and offers (the rewards received, the store's result, the post-race quests, a popup):
// the free choice is taken, else the page is passed or closed (the race driver answers the try
// offer and the new map's page itself). When the game lifts one button over its dim (the
// garage's at its unlock level, the shop's after the first result), the player taps it; the
// garage's first visit then walks through its skin guide (the first step, then the lifted tile),
// and the page the guide opened is left by its return button. Without this a race bot on the menu
// would wait for a start button the dim keeps from it.
//
// One tap at a time, only through the event system and only on what shows, and like a player it
// looks at a page for a moment before it taps (a tap in the frame a page opens would come before
// the page has set itself up).

#include <string>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace zandrove {

struct GuideChoice;

class PlayGuides {
  public:
    // How long a page shows before the bot taps on it.
    static constexpr double kLookSeconds = 0.5;

    // True when it tapped something; `did` then says what ("the try offer: FreeTryBtn").
    bool Follow(engine::World& world, std::string& did);
    // Only the menu's guide and the page it opened, up to leaving that page: while other bots
    // visit the shop and the garage on their own, this leaves their pages alone.
    bool FollowGuideOnly(engine::World& world, std::string& did);

  private:
    bool Tap(engine::World& world, const GuideChoice& choice, std::string& did);

    bool guided_ = false;  // the page showing was opened by the guide
    const engine::GameObject* seen_ = nullptr;
    double seenAt_ = 0.0;
};

}  // namespace zandrove
