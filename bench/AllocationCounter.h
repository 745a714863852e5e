#pragma once
// Counts heap allocations made by this benchmark binary (the global operator new is replaced
// once, in AllocationCounter.cpp). Use it to show that a steady frame allocates nothing.

#include <benchmark/benchmark.h>

#include <cstdint>

namespace bench {
uint64_t AllocationCount();

// Runs `frame` once per iteration and reports its allocations per frame as
// "allocs_per_idle_frame", leaving out every 60th frame (the one that runs the menu's 1-s ticks).
template <class Frame>
void CountIdleFrameAllocations(benchmark::State& state, Frame frame) {
    uint64_t allocations = 0, frames = 0;
    for (auto _ : state) {
        const uint64_t before = AllocationCount();
        frame();
        const uint64_t made = AllocationCount() - before;
        if (frames % 60 != 59) allocations += made;
        ++frames;
    }
    state.counters["allocs_per_idle_frame"] = frames ? double(allocations) / double(frames) : 0.0;
}

}  // namespace bench
