#pragma once
// A headless play session: the real start-up in a world stepped at 60 frames per second of game
// time, on the persistent data folder of the player. The simulated phone answers the Java side's
// questions; a play bot taps through what a player must (the GDPR consent page); once the main
// scene is ready a race bot plays the asked races against the AI field (app/RaceDriver.h); the
// session writes a short transcript of the start-up and the races and ends as a phone's does: the
// app goes to the background and the game saves the player state on its own (or at a frame cap).
// The data folder persists, so the next session is a returning player.

#include <cstdint>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/PlayKill.h"
#include "app/PlayLedger.h"

namespace zandrove {

class PlayApp;
class PlayMind;

// The player's standing as the session reads it from the game.
struct PlayerStanding {
    int level = 0;
    int coins = 0;
    int diamonds = 0;
    int keys = 0;
    int stamina = 0;
    int battlePassLevel = 0;
    std::vector<std::string> items;  // the owned skins' names, sorted, each once
};

// What a session leaves behind, for a caller that plays several in a row (app/PlayWeek.h).
struct PlaySummary {
    bool ready = false;       // the main scene was reached
    bool killed = false;      // the kill asked for came (atEnd is then what memory held at it)
    PlayerStanding atLoad;    // as the main scene's first frame read it from the store
    PlayerStanding atRaceStart;  // as the last race's ride began
    PlayerStanding atReady;   // as the main menu first settled
    PlayerStanding atEnd;     // as the session saved
    std::string clockAtEnd;   // the local date-time when the session stopped
    std::map<std::string, int> census;  // templates: copies built
    PlayBook book;            // the wallet's changes by source, ads, purchases, claims
};

struct PlayOptions {
    uint32_t seed = 20261226;
    std::optional<std::string> dataDir;
    int frames = 3600;      // the cap: 60 s of game time
    bool realtime = false;  // pace frames to the wall clock and read the machine's clock
    // The content server root (default: the sample tree data/server/, or the settings file's).
    std::optional<std::string> server;
    // A device profile file (default: data/device/default.json).
    std::optional<std::string> device;
    // The game's info lines go to stderr too (warnings and errors always do).
    bool verbose = false;
    // Every analytics record the game sends, one JSON object per line, written as it is sent.
    std::optional<std::string> trace;
    bool traceAppend = false;  // add to the trace file instead of starting it afresh
    // The local time the virtual clock starts at, "2026-01-01T00:58" (seconds optional), at the
    // clock's time-zone offset. A malformed value refuses the session (exit code 2).
    std::optional<std::string> clock;
    // Races played once the main scene is ready (the command line's default is 3), each capped at
    // raceFrames, by a bot of this style ("skilled", "steady", "reckless").
    int races = 0;
    int raceFrames = 9000;  // the results may show two rewarded videos of some 16 s each
    std::string bot = "skilled";
    // On a GM build, the level the races are on (0: the player's own).
    int level = 0;
    // Where the census of page templates goes ("name<TAB>copies" per line), when asked.
    std::optional<std::string> census;
    // Filled at the session's end when set.
    PlaySummary* summary = nullptr;
    // The app killed without warning at this moment instead of the session's save (app/PlayKill.h).
    std::optional<PlayKill> kill;
    // The bot's purpose, kept across the sessions of a run (app/PlayMind.h); a session without one
    // makes its own from the seed and the bot's name.
    PlayMind* mind = nullptr;
    // The phone's app kept across sessions (app/PlayApp.h): a session wakes it when it sleeps in
    // the background, else starts it, and ends by sending it to the background (a kill drops it).
    // Without one the session is an app of its own that quits at its end.
    PlayApp* app = nullptr;
};

// Runs the session and returns the process exit code: 0 once the player state was saved with the
// hub at rest and every race ended within its cap (or the start-up stopped at the forced-update
// page, as the game does), 1 when a frame cap came first, an asset was missing or input was still
// locked, 2 when the data folder cannot be used. A session killed as `kill` asks returns 0 at the
// kill, having saved nothing itself. Writes the transcript to `out`.
int RunPlaySession(const PlayOptions& options, std::ostream& out);

// Writes a census, one "name<TAB>copies" line per template, sorted by name; false when the file
// cannot be written.
bool WriteCensus(const std::map<std::string, int>& census, const std::string& path);

// "YYYY-MM-DDTHH:MM" or "YYYY-MM-DDTHH:MM:SS" as a local date-time; false for anything else
// (a field out of range, a missing part, trailing text).
bool ParsePlayClock(const std::string& text, int& year, int& month, int& day, int& hour, int& minute,
                    int& second);

}  // namespace zandrove
