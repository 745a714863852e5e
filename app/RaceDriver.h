#pragma once
// Plays races in a headless session once the main scene is ready. Until the main menu's start
// button starts a race by itself, this small driver calls the race's entry points in the order the
// start button will (the menu goes, the race camera, the rider's EnterGame, the race HUD,
// GameStart). After a crash it declines the revive offer as a player would (a tap on the page's
// button) and the game's own return to the menu lays out the next track; after a finish, whose
// results page is not there yet, it lets the finish camera and photo run, then calls
// GameManager.ResetGame. It is not a game class and goes away with the start button.
//
// A bot (app/RaceBot.h) rides; the transcript (app/RaceTranscript.h) is the same for a seed, and
// the wall time goes only on the "Timing" line.

#include <cstdint>
#include <ostream>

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
};

// The race start in the start button's order: the race camera, the rider's EnterGame, the menu
// and the wallet hidden, the race screen shown with its widgets sliding in, GameStart. False
// without a race session in the scene.
bool StartRace();

// Plays the races; true when every race ended (finish or crash) within its cap.
bool PlayRaces(engine::World& world, const RaceDriverOptions& options, std::ostream& out);

}  // namespace zandrove
