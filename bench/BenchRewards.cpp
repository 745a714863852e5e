#include <benchmark/benchmark.h>

#include <vector>

#include "engine/math/SystemRandom.h"
#include "game/core/Utility.h"
#include "game/core/tables/RewardTables.h"

namespace {

using namespace zandrove;

// One supply-box draw over a pool of 200 rows: order by weight, drop, sum, walk (aim: well under
// 50 us, as a box opens on a tap).
void BM_WeightedDrawOfABoxPool(benchmark::State& state) {
    std::vector<GachaponEntity> pool;
    for (int i = 0; i < 200; ++i) pool.push_back({.id = i, .itemID = 500 + i, .weight = 1 + (i * 37) % 50});
    engine::SystemRandom random(7);
    const Utility::RangeRandom range = [&](int lo, int hi) { return random.Next(lo, hi); };
    auto weight = [](const GachaponEntity& row) { return row.weight; };
    auto keep = [](const GachaponEntity& row) { return row.itemID % 7 != 0; };
    for (auto _ : state) {
        std::vector<const GachaponEntity*> rows;
        rows.reserve(pool.size());
        for (const GachaponEntity& row : pool) rows.push_back(&row);
        const auto candidates = Utility::WeightedCandidates(std::move(rows), weight, keep);
        benchmark::DoNotOptimize(Utility::WeightedPick(candidates, weight, range));
    }
}
BENCHMARK(BM_WeightedDrawOfABoxPool)->Unit(benchmark::kMicrosecond);

}  // namespace
