#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace {

class Empty : public engine::Behaviour {
  public:
    void Update() override { benchmark::ClobberMemory(); }
};

class Repeater : public engine::Behaviour {
    ZANDROVE_METHODS(Repeater, ZMETHOD(Repeater, Tick))
  public:
    int n = 0;
    void Tick() { ++n; }
};

// One frame of 10,000 active behaviours with empty Updates; reports the cost per behaviour
// and the allocations of a steady frame.
void BM_UpdateDispatch(benchmark::State& state) {
    engine::World world;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) world.CreateGameObject("b")->AddComponent<Empty>();
    world.Step(0.016f);
    world.Step(0.016f);
    uint64_t before = bench::AllocationCount();
    for (auto _ : state) world.Step(0.016f);
    state.counters["allocs/frame"] =
        benchmark::Counter(double(bench::AllocationCount() - before) / double(state.iterations()));
    state.counters["ns/behaviour"] =
        benchmark::Counter(double(count) * double(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdateDispatch)->Arg(10000);

engine::Routine Forever() {
    for (;;) co_await engine::NextFrame();
}

// 1,000 routines each resumed once per frame.
void BM_RoutineResume(benchmark::State& state) {
    engine::World world;
    auto* owner = world.CreateGameObject("r")->AddComponent<Empty>();
    for (int i = 0; i < 1000; ++i) owner->StartCoroutine(Forever());
    world.Step(0.016f);
    uint64_t before = bench::AllocationCount();
    for (auto _ : state) world.Step(0.016f);
    state.counters["allocs/frame"] =
        benchmark::Counter(double(bench::AllocationCount() - before) / double(state.iterations()));
    state.counters["ns/resume"] = benchmark::Counter(
        1000.0 * double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RoutineResume);

// 1,000 repeating calls due every frame.
void BM_RepeatingCallTick(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < 1000; ++i)
        world.CreateGameObject("t")->AddComponent<Repeater>()->InvokeRepeating("Tick", 0, 0.001f);
    world.Step(0.016f);
    for (auto _ : state) world.Step(0.016f);
    state.counters["ns/call"] = benchmark::Counter(1000.0 * double(state.iterations()),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RepeatingCallTick);

}  // namespace
