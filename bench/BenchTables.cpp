#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "game/core/GameConfig.h"
#include "game/core/tables/ConfigTables.h"
#include "game/core/tables/TableBundler.h"
#include "platform/archive/TableArchive.h"

namespace {

using namespace zandrove;

// Every packaged table read from data/tables at the main scene's start (aim: at most 20 ms).
void BM_LoadPackagedTables(benchmark::State& state) {
    const TableLoader loader;
    for (auto _ : state) {
        ConfigTables tables = ConfigTables::Load(loader);
        benchmark::DoNotOptimize(tables.Get<map>().Entities.data());
    }
}
BENCHMARK(BM_LoadPackagedTables)->Unit(benchmark::kMillisecond);

// The same tables from an accepted archive held in memory, opening it included (aim: at most 20 ms).
void BM_LoadTablesFromArchive(benchmark::State& state) {
    BundleResult bundle = BuildTableArchive(BundleOptions{});
    if (!bundle) {
        state.SkipWithError(bundle.error.c_str());
        return;
    }
    for (auto _ : state) {
        auto archive = platform::TableArchive::Open(bundle.bytes);
        TableLoader loader;
        loader.UseArchive(std::move(archive.value));
        ConfigTables tables = ConfigTables::Load(loader);
        benchmark::DoNotOptimize(tables.Get<map>().Entities.data());
    }
}
BENCHMARK(BM_LoadTablesFromArchive)->Unit(benchmark::kMillisecond);

// The tuning record filled from loaded tables when the GameManager object wakes (aim: at most 1 ms).
void BM_BuildGameConfig(benchmark::State& state) {
    const ConfigTables tables = ConfigTables::Load(TableLoader());
    const GameConfig::Sources sources{&tables.Get<basics>(), &tables.Get<AIConfig>(),
                                      &tables.Get<LuckyboxReward>(), 0.5f};
    for (auto _ : state) {
        GameConfig config;
        config.ReadTables(sources);
        config.ComputeFirstFrameValues();
        benchmark::DoNotOptimize(config.触屏车速);
    }
}
BENCHMARK(BM_BuildGameConfig)->Unit(benchmark::kMicrosecond);

}  // namespace
