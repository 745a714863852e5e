#include <benchmark/benchmark.h>

#include "engine/log/Debug.h"

// A log line with logging switched off must cost next to nothing: hot paths log freely.
static void BM_LogDisabled(benchmark::State& state) {
    engine::Debug::SetEnabled(false);
    for (auto _ : state) engine::Debug::Log("quiet");
    engine::Debug::SetEnabled(true);
}
BENCHMARK(BM_LogDisabled);
