// The key chest on the real main scene: a page reset (the draw, the shuffle, nine chests placed)
// and its idle frames once the chests have landed. Aims: at most 2 ms; 0 allocations per idle frame.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/AllocationCounter.h"
#include "bench/MainSceneBench.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/render/Screen.h"
#include "game/core/GameData.h"
#include "game/rewards/KeyOpenChest.h"
#include "game/screens/hub/UIManager.h"

namespace {

using namespace zandrove;

constexpr float kChestFrame = 1.0f / 60.0f;

KeyOpenChest* ReadyChest(engine::World& world, benchmark::State& state) {
    UIManager* hub = SettledMainScene(world);
    if (!hub || !hub->keyChestPage) {
        state.SkipWithError("no hub with its key chest");
        return nullptr;
    }
    hub->MainUI->SetActive(false);
    hub->showKeyChestPage(KeyOpenChest::NextStage);
    world.Step(kChestFrame);
    return KeyOpenChest::Instance.get().get();
}

void BM_KeyChestReset(benchmark::State& state) {
    engine::World world;
    KeyOpenChest* chest = ReadyChest(world, state);
    if (!chest) return;
    engine::Debug::SetEnabled(false);
    for (auto _ : state) chest->resetPage();
    engine::Debug::SetEnabled(true);
}
BENCHMARK(BM_KeyChestReset)->Unit(benchmark::kMicrosecond);

void BM_KeyChestIdleFrame(benchmark::State& state) {
    engine::World world;
    if (!ReadyChest(world, state)) return;
    for (int i = 0; i < 180; ++i) world.Step(kChestFrame);
    engine::Debug::SetEnabled(false);
    const uint64_t before = bench::AllocationCount();
    int64_t frames = 0;
    for (auto _ : state) {
        world.Step(kChestFrame);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        frames ? static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames) : 0.0;
    engine::Debug::SetEnabled(true);
}
BENCHMARK(BM_KeyChestIdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
