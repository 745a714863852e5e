#pragma once
// The suit offer as a play session's player meets it on the main menu. Once the menu rests and
// the other menu bots are done, the bot reads the suit entrance's countdown ("Suit: ends in
// 119:59:40"); when a rewarded video is ready it opens the offer, watches one ad for the first
// piece and closes the page: "Suit: Mark_Neon by ad". Without an entrance the line says why.

#include <optional>
#include <ostream>
#include <string>

#include "app/PageWatch.h"
#include "game/liveops/SuitActivityUI.h"

namespace engine {
class World;
}

namespace zandrove {

class PlaySuit {
  public:
    // Every frame while the main scene is active, after the frame: `ready` once the menu rests,
    // `mayVisit` once the other menu bots are done too.
    void Step(engine::World& world, bool ready, bool mayVisit);
    void Report(std::ostream& out, bool final = false);
    bool Done() const { return phase_ == Phase::Done; }
    // Between its first tap and its end.
    bool InVisit() const { return phase_ != Phase::Waiting && phase_ != Phase::Done; }

  private:
    enum class Phase { Waiting, Open, AwaitAd, Leave, Done };
    void Next(Phase phase);
    void Finish(std::string outcome);

    PageWatch<SuitActivityUI> page_;
    Phase phase_ = Phase::Waiting;
    // The visits before this one were over while the session still had time.
    bool turnCame_ = false;
    int waitFrames_ = 0;
    int piece_ = 0;
    std::optional<std::string> countdown_;
    std::optional<std::string> outcome_;
    bool countdownReported_ = false;
    bool reported_ = false;
};

}  // namespace zandrove
