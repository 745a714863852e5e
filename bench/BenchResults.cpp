// The results of a normal race on the real main scene: the ranking of the 16 riders with the
// podium and a layout pass, and the rewards page opened and filled, then its steady frames.
// Aims: at most 2 ms each; the rewards page's steady frames allocate nothing.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/AllocationCounter.h"
#include "bench/MainSceneBench.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/render/Screen.h"
#include "engine/ui/LayoutSystem.h"
#include "game/core/GameData.h"
#include "game/race/GameManager.h"
#include "game/screens/hub/UIManager.h"

namespace {

using namespace zandrove;

constexpr float kResultFrame = 1.0f / 60.0f;

bool ReadyMainScene(engine::World& world, benchmark::State& state) {
    engine::Screen::SetDisplay({1080, 2340, 60}, 409.0f, {0, 0, 1080, 2250});
    LoadMainScene(world);
    for (int i = 0; i < 90; ++i) world.Step(kResultFrame);
    UIManager* hub = UIManager::Instance();
    GameManager* session = GameManager::instance.get().get();
    if (!hub || !session || !hub->ResultUI || !hub->ResultRewardsUI || !GameData::Instance()) {
        state.SkipWithError("no hub with its result pages");
        return false;
    }
    session->checkAI();
    session->gameState = GameState::end;
    hub->MainUI->SetActive(false);
    return true;
}

void BM_ResultRankingBuild(benchmark::State& state) {
    engine::World world;
    if (!ReadyMainScene(world, state)) return;
    UIManager* hub = UIManager::Instance();
    GameManager* session = GameManager::instance.get().get();
    session->PlayerRank = 2;
    engine::Debug::SetEnabled(false);
    for (auto _ : state) {
        hub->BuildRanking();
        hub->ShowModelRanking();
        world.Get<engine::LayoutSystem>().Run();
    }
    engine::Debug::SetEnabled(true);
    state.counters["rows"] = static_cast<double>(hub->ScrollViewContent->childCount());
}
BENCHMARK(BM_ResultRankingBuild)->Unit(benchmark::kMicrosecond);

void BM_OpenResultRewards(benchmark::State& state) {
    engine::World world;
    if (!ReadyMainScene(world, state)) return;
    UIManager* hub = UIManager::Instance();
    GameManager::instance.get()->PlayerRank = 5;
    hub->turnCoins = 40.0f;
    hub->pickupCoins = 60;
    hub->coinsAdditions = 100.0f;
    hub->diamondCollect = 2;
    hub->BuildRanking();
    engine::Debug::SetEnabled(false);
    for (auto _ : state) {
        hub->OpenResultRewardsUI();
        state.PauseTiming();
        hub->ResultRewardsUI->SetActive(false);
        state.ResumeTiming();
    }
    // The scene's own frames, then the page's steady frames once its animation is over.
    for (int i = 0; i < 600; ++i) world.Step(kResultFrame);
    const uint64_t scene = bench::AllocationCount();
    for (int i = 0; i < 60; ++i) world.Step(kResultFrame);
    state.counters["scene_allocs"] = static_cast<double>(bench::AllocationCount() - scene);
    hub->OpenResultRewardsUI();
    for (int i = 0; i < 600; ++i) world.Step(kResultFrame);
    const uint64_t before = bench::AllocationCount();
    for (int i = 0; i < 60; ++i) world.Step(kResultFrame);
    state.counters["steady_allocs"] = static_cast<double>(bench::AllocationCount() - before);
    engine::Debug::SetEnabled(true);
}
BENCHMARK(BM_OpenResultRewards)->Unit(benchmark::kMicrosecond);

}  // namespace
