#include "app/PlaySession.h"

#include <chrono>
#include <thread>

#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "platform/files/DataFolder.h"
#include "platform/prefs/PlayerPrefs.h"

namespace zandrove {

namespace {
constexpr float kFrameTime = 1.0f / 60.0f;
}

int RunPlaySession(const PlayOptions& options, std::ostream& out) {
    auto folder = platform::DataFolder::Resolve(options.dataDir);
    if (!folder.ok) {
        out << "zandrove: cannot use the data folder: " << folder.error << "\n";
        return 2;
    }
    engine::World world(engine::WorldOptions{options.seed});
    if (options.realtime) world.clock().SetFollowSystemClock(true);
    platform::PlayerPrefs::Attach(world, platform::PrefsStore::OpenFile(folder.value));

    out << "Zandrove play session: seed " << options.seed << ", data folder " << folder.value.string()
        << "\n";
    auto start = std::chrono::steady_clock::now();
    int frame = 0;
    for (; frame < options.frames && !world.quitRequested(); ++frame) {
        world.Step(kFrameTime);
        if (options.realtime) {
            auto due = start + std::chrono::duration<double>((frame + 1) * static_cast<double>(kFrameTime));
            std::this_thread::sleep_until(due);
        }
    }
    world.Quit();
    out << "Stepped " << frame << " frames (" << frame * kFrameTime << " s of game time)\n";
    return 0;
}

}  // namespace zandrove
