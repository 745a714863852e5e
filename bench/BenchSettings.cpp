// The settings popup's and the GM panel's opening (page, 14 language rows, three switch looks, the layout), one
// race frame of the debug overlay's battle page in a test build, and the idle menu of a test build
// with its overlay and frame counter. The aims: at most 2 ms to open, at most 5 us and no
// allocation per overlay frame once warm, no allocation per idle menu frame.

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "bench/MainSceneBench.h"
#include "engine/assets/Templates.h"
#include "engine/core/World.h"
#include "game/core/GameData.h"
#include "game/race/GameManager.h"
#include "game/screens/hub/UIManager.h"
#include "game/settings_tools/DebugInfo.h"
#include "game/settings_tools/OptionsUI.h"
#include "platform/device/SimulatedDevice.h"

namespace {

using namespace zandrove;

constexpr float kSettingsFrame = 1.0f / 60.0f;

void BM_SettingsOpen(benchmark::State& state) {
    engine::World world;
    LoadMainScene(world);
    world.Step(kSettingsFrame);
    UIManager* hub = UIManager::Instance();
    const engine::Template page = OptionsUI::Template();
    for (auto _ : state) {
        engine::GameObject* opened = engine::Instantiate(page, hub->transform());
        world.Step(kSettingsFrame);  // the first frame: the layout and the switch looks
        benchmark::DoNotOptimize(opened);
        state.PauseTiming();
        world.DestroyImmediate(opened);
        world.Step(kSettingsFrame);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SettingsOpen)->Unit(benchmark::kMicrosecond);

void BM_GMPanelOpen(benchmark::State& state) {
    engine::World world;
    platform::SimulatedDevice::Of(world).mutableProfile().build.gm = true;
    LoadMainScene(world);
    world.Step(kSettingsFrame);
    UIManager* hub = UIManager::Instance();
    for (auto _ : state) {
        engine::GameObject* opened = engine::Instantiate(hub->GMUIPrefab, hub->transform());
        world.Step(kSettingsFrame);
        benchmark::DoNotOptimize(opened);
        state.PauseTiming();
        world.DestroyImmediate(opened);
        world.Step(kSettingsFrame);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GMPanelOpen)->Unit(benchmark::kMicrosecond);

void BM_DebugBattleInfoFrame(benchmark::State& state) {
    engine::World world;
    platform::SimulatedDevice::Of(world).mutableProfile().build.gm = true;
    LoadMainScene(world);
    world.Step(kSettingsFrame);
    GameData::Instance()->isNoviceGuide = 0;
    GameManager::instance.get()->GameStart();
    DebugInfo* overlay = DebugInfo::Instance.get().get();
    if (!overlay) {
        state.SkipWithError("no debug overlay in a test build");
        return;
    }
    overlay->ChangeValue(5);
    for (int i = 0; i < 10; ++i) world.Step(kSettingsFrame);
    const uint64_t before = bench::AllocationCount();
    for (auto _ : state) overlay->ShowBattleInfo();
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(bench::AllocationCount() - before));
}
BENCHMARK(BM_DebugBattleInfoFrame);

// The menu of a test build at rest, its overlay on the first page and the frame counter drawn
// every frame, the start line's crowd as it is.
void BM_MainMenuIdleFrameGM(benchmark::State& state) {
    engine::World world;
    platform::SimulatedDevice::Of(world).mutableProfile().build.gm = true;
    LoadMainScene(world);
    for (int i = 0; i < 240; ++i) world.Step(kSettingsFrame);
    if (!DebugInfo::Instance.get()) {
        state.SkipWithError("no debug overlay in a test build");
        return;
    }
    uint64_t allocations = 0, frames = 0, allocating = 0;
    for (auto _ : state) {
        const uint64_t before = bench::AllocationCount();
        world.Step(kSettingsFrame);
        const uint64_t made = bench::AllocationCount() - before;
        allocations += made;
        allocating += made > 0;
        ++frames;
    }
    // The frames that allocate are those of the menu's own timers (the stamina display, the periodic
    // save, the buttons' bounce and the upgrade panel); the overlay and the counter add none.
    state.counters["allocs_per_frame"] = frames ? double(allocations) / double(frames) : 0.0;
    state.counters["allocating_frames"] = frames ? double(allocating) / double(frames) : 0.0;
}
BENCHMARK(BM_MainMenuIdleFrameGM)->Unit(benchmark::kMicrosecond);

}  // namespace
