// The main menu of a returning player on the real main scene: its first frame (the hub's start with
// the level strip, the red points and the pushes queued behind the slide-in), and a steady frame once
// the menu rests, with its 4-s, 5-s and 1-s timers running and the ad readiness raised every frame.

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/AllocationCounter.h"
#include "bench/MainSceneBench.h"
#include "engine/core/World.h"
#include "game/core/EventManager.h"
#include "game/screens/hub/UIManager.h"

namespace main_menu_bench {

using namespace zandrove;

constexpr float kMenuFrame = 1.0f / 60.0f;

std::shared_ptr<const ConfigTables> Tables() {
    static const std::shared_ptr<const ConfigTables> tables =
        std::make_shared<const ConfigTables>(ConfigTables::Load(TableLoader()));
    return tables;
}

// A returning player at level 12, built and not stepped yet.
std::unique_ptr<engine::World> ReturningPlayersMenu() {
    auto world = std::make_unique<engine::World>();
    LoadReturningPlayersMainScene(*world, Tables(), 12);
    return world;
}

void BM_MainMenuFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<engine::World> world = ReturningPlayersMenu();
        state.ResumeTiming();
        world->Step(kMenuFrame);
        state.PauseTiming();
        if (!UIManager::Instance()) state.SkipWithError("the main scene has no hub");
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MainMenuFirstFrame)->Unit(benchmark::kMicrosecond)->Iterations(30);

void BM_MainMenuIdleFrame(benchmark::State& state) {
    std::unique_ptr<engine::World> world = ReturningPlayersMenu();
    for (int i = 0; i < 90; ++i) world->Step(kMenuFrame);
    if (EventManager* events = EventManager::Instance.get().get()) events->UIClosePopBox.Invoke(EnumPopBoxType::quest);
    for (int i = 0; i < 600; ++i) world->Step(kMenuFrame);
    UIManager* hub = UIManager::Instance();
    if (!hub || !hub->IsInvoking("shop_tipsEffect")) {
        state.SkipWithError("the menu's timers are not running");
        return;
    }
    // The timers' ticks build their tweens; every other frame should allocate nothing.
    uint64_t allocations = 0, allocating = 0, frames = 0;
    for (auto _ : state) {
        const uint64_t before = bench::AllocationCount();
        world->Step(kMenuFrame);
        const uint64_t made = bench::AllocationCount() - before;
        allocations += made;
        allocating += made > 0 ? 1 : 0;
        ++frames;
    }
    state.counters["allocs_per_frame"] = frames ? double(allocations) / double(frames) : 0.0;
    state.counters["allocating_frames"] = frames ? double(allocating) / double(frames) : 0.0;
}
BENCHMARK(BM_MainMenuIdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace main_menu_bench
