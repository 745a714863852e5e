// The limited-time gift on the real main scene: its popup opened with a bike on its stage, and a
// steady menu frame while the button's bar drains, its timer ticks and its gift bounces. Aims: at
// most 2 ms for the popup; 0 allocations per steady frame.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/AllocationCounter.h"
#include "bench/MainSceneBench.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "game/core/GameData.h"
#include "game/rewards/LimitReward.h"
#include "game/rewards/LimitRewardBtn.h"
#include "game/screens/hub/UIManager.h"

namespace {

using namespace zandrove;

constexpr float kGiftFrame = 1.0f / 60.0f;
constexpr int kBikeJaguar = 104;

// The menu with a gift button whose gift is a bike.
UIManager* MenuWithGift(engine::World& world, benchmark::State& state) {
    LoadReturningPlayersMainScene(world, nullptr, 12);
    for (int i = 0; i < 90; ++i) world.Step(kGiftFrame);
    UIManager* hub = UIManager::Instance();
    GameData* data = GameData::Instance();
    if (!hub || !data) {
        state.SkipWithError("no hub");
        return nullptr;
    }
    data->isFirstOpenLimitPage = 0;
    data->LimitedReward.Entities = {{kBikeJaguar, "Bike_Jaguar", 1, 10, 1, 10}};
    data->AlwaysPushLimitReward = true;
    hub->isShowLimitRewardPage();
    for (int i = 0; i < 3; ++i) world.Step(kGiftFrame);
    if (!LimitRewardBtn::instance.get()) {
        state.SkipWithError("no gift button");
        return nullptr;
    }
    return hub;
}

void BM_LimitRewardOpen(benchmark::State& state) {
    engine::World world;
    UIManager* hub = MenuWithGift(world, state);
    if (!hub) return;
    engine::Debug::SetEnabled(false);
    for (auto _ : state) {
        hub->OpenLimitRewardPage();
        world.Step(kGiftFrame);
        state.PauseTiming();
        // Closed by the hub, not by the page: the button stays for the next round.
        hub->CloseLimitRewardPage();
        for (int i = 0; i < 30 && world.FindObjectOfType<LimitReward>(); ++i) world.Step(kGiftFrame);
        state.ResumeTiming();
    }
    engine::Debug::SetEnabled(true);
}
BENCHMARK(BM_LimitRewardOpen)->Unit(benchmark::kMicrosecond)->Iterations(200);

void BM_LimitRewardButtonFrame(benchmark::State& state) {
    engine::World world;
    if (!MenuWithGift(world, state)) return;
    for (int i = 0; i < 120; ++i) world.Step(kGiftFrame);
    engine::Debug::SetEnabled(false);
    const uint64_t before = bench::AllocationCount();
    int64_t frames = 0;
    for (auto _ : state) {
        world.Step(kGiftFrame);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        frames ? static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames) : 0.0;
    engine::Debug::SetEnabled(true);
}
// Well inside the button's minute, so every frame has the bar, the bounce and the timer.
BENCHMARK(BM_LimitRewardButtonFrame)->Unit(benchmark::kMicrosecond)->Iterations(1800);

}  // namespace
