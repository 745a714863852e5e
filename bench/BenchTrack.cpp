// Laying out a track between races, as the race session does (ResetLevel, then Init), on the
// packaged tables with the pools warm. The aim is at most 2 ms per build. (The coin pool at its
// limit is BM_PoolSpawnAtLimit, beside the other pool benchmarks.)

#include <benchmark/benchmark.h>

#include <memory>

#include "AllocationCounter.h"
#include "engine/core/World.h"
#include "game/core/GameData.h"
#include "game/core/tables/ConfigTables.h"
#include "game/race/LevelManager.h"
#include "game/scenes/GameScenes.h"

namespace {

using namespace zandrove;

// The main scene of a returning player, its first track built.
struct MainScene {
    engine::World world;
    MainScene() {
        SceneOptions options;
        options.packagedTables = std::make_shared<const ConfigTables>(ConfigTables::Load(TableLoader()));
        GameScenes::Register(world, options);
        world.scenes().LoadScene(GameScenes::kMainScene);
        world.Step(1.0f / 60.0f);
    }
    LevelManager& track() { return *LevelManager::instance.get(); }
};

void BM_TrackBuild(benchmark::State& state) {
    MainScene scene;
    GameData& data = *GameData::Instance();
    data.isNoviceGuide = 0;
    // Random levels of the first map that has them, then of a hazard map: the pools stay warm.
    const int levels[] = {3, 5, 6, 7, 23, 25, 26, 27};
    size_t next = 0;
    const uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        data.CurrentLevel = levels[next++ % std::size(levels)];
        scene.track().ResetLevel();
        scene.track().Init(false);
        benchmark::DoNotOptimize(scene.track().roadItemList.data());
    }
    state.counters["allocs/build"] = benchmark::Counter(
        static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TrackBuild)->Unit(benchmark::kMicrosecond);

}  // namespace
