#pragma once
// The play bot of `zandrove play`'s races. It plays as a player: each frame it reads only what the
// screen shows (the bike's turn as drawn, its height and how fast that changes, the speedometer,
// the objects on the road ahead) and acts through the pointer (hold, release, slide in pixels).
// Its few random choices come from its own generator seeded from the session's seed, so the game's
// own draws never depend on it.
//
//   skilled   flips as many whole turns as the jump allows, lands level, dodges hazards and
//             steers for pickups, a key or a chest first when no hazard lies in its lane
//   steady    one turn at most, dodges hazards, goes for a key or a chest when no hazard lies in
//             its lane, keeps its lane otherwise
//   reckless  holds on whatever happens, so it over-rotates

#include <cstdint>
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/SystemRandom.h"

namespace engine {
class World;
}

namespace zandrove {

class PlayerController;
class LevelManager;

enum class RaceBotStyle { skilled, steady, reckless };

// "skilled", "steady" or "reckless"; false for anything else.
bool ParseRaceBotStyle(const std::string& text, RaceBotStyle& style);

class RaceBot {
  public:
    RaceBot(RaceBotStyle style, uint32_t seed);

    // Forgets the last race (the finger is lifted).
    void NewRace(engine::World& world);
    // One frame: looks at the screen, then moves the finger.
    void Act(engine::World& world, const PlayerController& player, const LevelManager* track);
    // Lifts the finger.
    void Lift(engine::World& world);

  private:
    // The screen's width and the pointer's height on it (reference pixels); steering reads only x.
    static constexpr float kScreenWidth = 1080.0f;
    static constexpr float kTouchY = 900.0f;
    // How far from its lane the bike must be for a finger at the screen's edge to take hold again.
    static constexpr float kRegripGap = 1.0f;

    void WatchAir(const PlayerController& player);
    bool WantsHoldInAir() const;
    // The lane the bot wants to ride, from the road ahead: away from a hazard on its line, else
    // towards a key or a chest in a clear lane, else (skilled) towards a pickup; its own lane when
    // nothing matters.
    float WantedLane(const PlayerController& player, const LevelManager* track) const;
    void Press(engine::World& world, bool down);
    void SlideTowards(engine::World& world, float laneGap);

    RaceBotStyle style_;
    engine::SystemRandom random_;
    bool down_ = false;
    float fingerX_ = kScreenWidth / 2.0f;
    // What the bot has seen of the current jump.
    bool flying_ = false;
    engine::Quaternion lastTurn_;
    float turned_ = 0.0f;
    float turnRate_ = 0.0f;
    float lastHeight_ = 0.0f;
    float verticalSpeed_ = 0.0f;
    float fall_ = 0.0f;
    int airFrames_ = 0;
    // Degrees the bot lets go early, drawn once per jump (a hand is not exact).
    float slack_ = 0.0f;
    // The fastest turn seen while holding, a feel kept from jump to jump.
    float fullRate_ = 8.0f;
};

}  // namespace zandrove
