#pragma once
// The allocation counter of a steady-frame benchmark: runs `frame` once per iteration and reports
// what an iteration allocates beyond `baseline` (what the screen under it allocates by itself).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>

#include "bench/AllocationCounter.h"

namespace bench {

template <class Frame>
void CountAllocsBeyond(benchmark::State& state, double baseline, Frame&& frame,
                       const char* counter = "allocs_per_frame_beyond_menu") {
    uint64_t allocations = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        const uint64_t before = AllocationCount();
        frame();
        allocations += AllocationCount() - before;
        ++frames;
    }
    const double perFrame = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    state.counters[counter] = std::max(0.0, perFrame - baseline);
}

}  // namespace bench
