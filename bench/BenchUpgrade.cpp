// The upgrade panel on the real main scene: one state refresh of its three buttons, a steady menu
// frame with the panel's 1-s and 2-s timers running, and the bike-upgraded popup's opening.

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "bench/MainSceneBench.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "game/screens/hub/UIManager.h"

namespace upgrade_bench {

using namespace zandrove;

constexpr float kFrame = 1.0f / 60.0f;

struct MenuWorld {
    engine::World world;
    MenuWorld() {
        engine::Screen::SetDisplay({1080, 2340, 60}, 409.0f, {0, 0, 1080, 2250});
        LoadMainScene(world);
        Frames(120);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
};

void BM_UpgradeStateRefresh(benchmark::State& state) {
    MenuWorld menu;
    UIManager& hub = *UIManager::Instance();
    hub.TimingRefreshUpgradeBtnState();
    const uint64_t before = bench::AllocationCount();
    for (auto _ : state) hub.TimingRefreshUpgradeBtnState();
    state.counters["allocs"] = benchmark::Counter(double(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_UpgradeStateRefresh)->Unit(benchmark::kMicrosecond);

// Between the 1-s ticks: frames that run a tick are left out of the count.
void BM_MainMenuUpgradeFrame(benchmark::State& state) {
    MenuWorld menu;
    if (!UIManager::Instance()->IsInvoking("TimingRefreshUpgradeBtn")) state.SkipWithError("the panel's timer is not running");
    uint64_t allocations = 0, frames = 0;
    for (auto _ : state) {
        const uint64_t before = bench::AllocationCount();
        menu.Frames(1);
        const uint64_t made = bench::AllocationCount() - before;
        if (frames % 60 != 59) allocations += made;
        ++frames;
    }
    state.counters["allocs_per_idle_frame"] = frames ? double(allocations) / double(frames) : 0.0;
}
BENCHMARK(BM_MainMenuUpgradeFrame)->Unit(benchmark::kMicrosecond);

void BM_UpgradeBikeOpen(benchmark::State& state) {
    MenuWorld menu;
    UIManager& hub = *UIManager::Instance();
    for (auto _ : state) {
        engine::GameObject* popup = engine::Instantiate(hub.UpgradeBikeUIPrefab, hub.transform());
        menu.Frames(1);
        state.PauseTiming();
        menu.world.Destroy(popup);
        menu.Frames(1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UpgradeBikeOpen)->Unit(benchmark::kMillisecond);

}  // namespace upgrade_bench
