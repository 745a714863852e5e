#pragma once
// The app killed without warning at a chosen moment, as the phone's system or a player swiping
// it away does: the session stops stepping there and nothing of the game runs after it (no save
// on focus loss, no quit, no last tap), so the data folder keeps only what the game itself had
// saved. The next start on that folder shows what a player finds after such a kill.

#include <string>

namespace zandrove {

struct PlayKill {
    // 0: on the menu once the session's races are done, after `menuFrames` frames of rest there
    // (the day's end); else the race (counted from 1) in which the kill comes.
    int race = 0;
    int menuFrames = 0;
    // In that race: this many frames after the race began (-1: not during the ride), or this many
    // after the rider crossed the finish line (-1: not by the finish).
    int raceFrame = -1;
    int finishFrame = -1;
    // Or once this page has been shown for `pageFrames` frames: one of the pages named by
    // RaceShownPages() ("lucky box", "results", "rewards", "reward end", "key chest", ...).
    std::string page;
    int pageFrames = 0;
};

// Thrown from the frame loop at the moment of the kill and caught where the session ends, so
// nothing between (a bot's next tap, a result line's reset) reaches the game.
struct AppKilled {
    std::string where;
};

}  // namespace zandrove
