// The zandrove command: a thin front over the game library.

#include <CLI/CLI.hpp>
#include <iostream>

#include "app/PlaySession.h"

int main(int argc, char** argv) {
    CLI::App app{"Zandrove: a motorbike stunt-racing game, headless"};
    app.require_subcommand(1);

    zandrove::PlayOptions play;
    std::string dataDir;
    auto* playCmd = app.add_subcommand("play", "Run a headless play session driven by the play bot");
    playCmd->add_option("--seed", play.seed, "Seed of the session's random numbers");
    playCmd->add_option("--data-dir", dataDir, "Persistent data folder (default: $XDG_DATA_HOME/zandrove)");
    playCmd->add_option("--frames", play.frames, "Frames to play at 60 per second of game time")
        ->check(CLI::NonNegativeNumber);
    playCmd->add_flag("--realtime", play.realtime, "Pace frames to the wall clock");

    CLI11_PARSE(app, argc, argv);

    if (*playCmd) {
        if (!dataDir.empty()) play.dataDir = dataDir;
        return zandrove::RunPlaySession(play, std::cout);
    }
    return 0;
}
