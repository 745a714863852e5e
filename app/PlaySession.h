#pragma once
// A headless play session: a world stepped at 60 frames per second of game time, with the
// persistent data folder of the player. The game's scenes are added to it as they are built.

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

namespace zandrove {

struct PlayOptions {
    uint32_t seed = 20261226;
    std::optional<std::string> dataDir;
    int frames = 600;       // 10 s of game time
    bool realtime = false;  // pace frames to the wall clock and read the machine's clock
};

// Runs the session and returns the process exit code. Writes a short transcript to `out`.
int RunPlaySession(const PlayOptions& options, std::ostream& out);

}  // namespace zandrove
