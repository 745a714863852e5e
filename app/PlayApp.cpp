/*
 * Holds at most one game world and moves it between running, background and dropped. Start builds
 * it, ToBackground and Resume use it without a check and so need a running world, and Kill, shared
 * by Start and the destructor, tears it down.
 */
#include "app/PlayApp.h"

#include "engine/core/World.h"
#include "engine/time/DateTime.h"
#include "game/core/GameData.h"
#include "game/core/StoredState.h"
#include "game/services/AnalyticsLog.h"
#include "platform/prefs/PlayerPrefs.h"

namespace zandrove {

PlayApp::PlayApp() = default;

PlayApp::~PlayApp() { Kill(); }

engine::World& PlayApp::Start(uint32_t seed) {
    Kill();
    world_ = std::make_unique<engine::World>(engine::WorldOptions{seed});
    asleep_ = false;
    return *world_;
}

std::string PlayApp::ToBackground() {
    engine::World& world = *world_;
    world.SetApplicationFocus(false);
    // The game's focus-loss save stamps the time it saved at; only a save made now carries this one.
    const GameData* data = GameData::Instance();
    char digits[24];
    const bool saved = data && data->lastOverTime == StoredState::EncodeTicks(world.clock().LocalTicks(), digits);
    world.SetApplicationPause(true);
    asleep_ = true;
    // Read only after the pause, since the store writes its file on that: a count still above zero
    // means the save did not reach the file.
    const bool stored = platform::PlayerPrefs::Store().DirtyCount() == 0;
    if (!data) return "no player state to save";
    if (!saved)
        return data->resultPending ? "the game's save waits for the race's result to be settled"
                                   : "the game did not save the player state";
    return stored ? kSaved : "the game saved, but the store could not write its file";
}

double PlayApp::Resume(const engine::DateTime& local) {
    engine::World& world = *world_;
    const engine::DateTime asleepAt = world.clock().Now();
    // A wake time at or before the clock's leaves the clock as it is, and the sleep then counts as
    // 0 hours.
    if (asleepAt < local) world.clock().SetLocal(local);
    const double hours = (world.clock().Now() - asleepAt).TotalHours();
    world.SetApplicationPause(false);
    world.SetApplicationFocus(true);
    asleep_ = false;
    return hours;
}

void PlayApp::Kill() {
    if (!world_) return;
    // The log stops writing before its file or the world goes.
    if (auto* log = world_->Find<AnalyticsLog>()) log->StreamTo(nullptr);
    world_.reset();
    asleep_ = false;
    // Closed so that a later session can open it again: open() fails on a stream that is already
    // open.
    if (trace_.is_open()) trace_.close();
}

}  // namespace zandrove
