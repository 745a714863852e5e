#include <benchmark/benchmark.h>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

// Every transform read of a rotated child goes through this.
static void BM_QuaternionTimesVector(benchmark::State& state) {
    engine::Quaternion q = engine::Quaternion::Euler(12.0f, 140.0f, -30.0f);
    engine::Vector3 v(0.3f, 1.0f, 5.0f);
    for (auto _ : state) {
        v = q * v;
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(BM_QuaternionTimesVector);

// Game code reads eulerAngles and writes them back every frame for spinning props and riders.
static void BM_EulerRoundTrip(benchmark::State& state) {
    engine::Vector3 e(12.0f, 140.0f, -30.0f);
    for (auto _ : state) {
        e = engine::Quaternion::Euler(e).eulerAngles();
        benchmark::DoNotOptimize(e);
    }
}
BENCHMARK(BM_EulerRoundTrip);
