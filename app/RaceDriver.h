#pragma once
// Plays races in a headless session once the main scene is ready, as a player would: it taps the
// menu's start button (and the item popup's start when that comes), lets the bot ride, and after
// the race answers what the game shows. After a crash: the first jump death's guide, then the
// revive page (a free revive is taken, otherwise "No thanks"), and the game's own return to the
// menu lays out the next track. After a finish: the rate prompt ("Later") when it comes, the finish
// camera and photo, then the results pages (lucky box or key chest, the ranking, the rewards with
// x3 on odd races) and their way back to the menu. It is not a game class.
//
// A bot (app/RaceBot.h) rides; the transcript (app/RaceTranscript.h) is the same for a seed, and
// the wall time goes only on the "Timing" line.

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/PlayKill.h"
#include "app/RaceBot.h"

namespace engine {
class World;
}

namespace zandrove {

struct RaceDriverOptions {
    int races = 3;
    int frameCap = 6000;  // per race, the finish camera and the way back to the menu included
    RaceBotStyle style = RaceBotStyle::skilled;
    uint32_t seed = 0;  // the bot's own generator
    // A GM build may jump to this level before the races (0: the player's own level).
    int level = 0;
    // Runs after each race with the transcript (the session's other reporters add their lines).
    std::function<void(std::ostream&)> afterRace;
    // Runs on the first frame of each race's ride (the race state turned to playing).
    std::function<void()> rideStarted;
    // The app killed in one of the races (app/PlayKill.h): PlayRaces throws AppKilled at that frame.
    std::optional<PlayKill> kill;
};

// The race start without the menu's button (when it cannot be tapped, and for the benchmarks), in
// its order: the race camera, the rider's EnterGame, the menu and the wallet hidden, the race
// screen shown with its widgets sliding in, GameStart. False without a race session in the scene.
bool StartRace();

// The pages showing that hold the player after a race, by the names the transcript and a kill
// use: "results", "rewards", "lucky box", "key chest", "reward end", "quests", "shop", "garage",
// "revive".
std::vector<std::string> RaceShownPages();

// Plays the races; true when every race ended (finish or crash) within its cap. A kill asked
// for in a race ends it at once by throwing AppKilled.
bool PlayRaces(engine::World& world, const RaceDriverOptions& options, std::ostream& out);

}  // namespace zandrove
