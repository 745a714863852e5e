#pragma once
// The player of `zandrove play`'s tutorial race. It follows the tutorial overlay as a new player
// does: it holds the screen, and lets go while the hand that says "let go" (the "Up" hand of the
// landing hint) shows. It also tells what the lesson did, in lines of the race's transcript: the
// lesson's ramp, a flip passed or failed, the rewind, a tutorial death and the end page.

#include <string>

namespace engine {
class World;
}

namespace zandrove {

class GameManager;
class PlayerController;
class RaceTranscript;

class TutorialBot {
  public:
    // One frame: looks at the overlay, then moves the finger.
    void Act(engine::World& world);
    void Lift(engine::World& world);
    // After each frame: the lines of what the lesson did in it.
    void Watch(const GameManager& session, const PlayerController& player, RaceTranscript& log);
    // The end page as the player sees it: "end page, 12 coins".
    static std::string EndPage(const GameManager& session);

  private:
    static constexpr float kTouchX = 540.0f, kTouchY = 900.0f;
    void Press(engine::World& world, bool down);

    bool down_ = false;
    int stage_ = 0;
    bool rewinding_ = false;
    bool paused_ = false;
};

}  // namespace zandrove
