// The race session's own frame in the middle of a race: the ranking (with the riders the field
// has placed) and the frame-rate measure. The aim is at most 5 us and no allocation.

#include <benchmark/benchmark.h>

#include <memory>

#include "AllocationCounter.h"
#include "bench/MainSceneBench.h"
#include "engine/core/World.h"
#include "game/core/GameData.h"
#include "game/core/tables/ConfigTables.h"
#include "game/race/GameManager.h"
#include "game/scenes/GameScenes.h"

namespace {

using namespace zandrove;

void BM_SessionFrame(benchmark::State& state) {
    engine::World world;
    LoadMainScene(world);
    world.Step(1.0f / 60.0f);
    GameData::Instance()->isNoviceGuide = 0;
    GameManager& session = *GameManager::instance.get();
    session.GameStart();
    world.Step(1.0f / 60.0f);
    const uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        session.Update();
        benchmark::DoNotOptimize(session.PlayerRank);
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(bench::AllocationCount() - before));
    state.counters["riders"] = static_cast<double>(session.AIList.size());
}
BENCHMARK(BM_SessionFrame);

}  // namespace
