#include <benchmark/benchmark.h>

#include <vector>

#include "AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"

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

// A popup's life, again and again: each frame one of 400 objects, in turn, gets a routine (with a
// nested one) that tweens it and ends a few frames later, a delayed call under a long name and a
// search for its parts. Every object is new to the routines, the tweens and the searches on its
// first turn, so this reads 0 allocations a frame only if the engine's stocks are warm from the
// world's making and go back when each routine, tween and call ends.
class Popup : public engine::Behaviour {
    ZANDROVE_METHODS(Popup, ZMETHOD(Popup, RetireAfterTheAnimation))
  public:
    int retired = 0;
    void RetireAfterTheAnimation() { ++retired; }
    engine::Routine Settle() {
        co_await engine::NextFrame();
        engine::Tweens::Scale(transform(), 1.0f, 0.05f);
    }
    engine::Routine Animate() {
        engine::Tweens::Scale(transform(), 1.2f, 0.03f);
        co_await Settle();
        co_await engine::WaitForSeconds(0.03f);
        benchmark::DoNotOptimize(GetComponent<Empty>());
    }
};

void BM_RoutinesAndTweensComeAndGo(benchmark::State& state) {
    engine::World world;
    std::vector<Popup*> popups;
    for (int i = 0; i < 400; ++i) {
        engine::GameObject* go = world.CreateGameObject("popup");
        popups.push_back(go->AddComponent<Popup>());
        go->AddComponent<Empty>();
    }
    // What the screen that holds the popups does when it is made: its tweens' system is made and
    // its parts are looked up once.
    world.Get<engine::TweenSystem>();
    benchmark::DoNotOptimize(popups[0]->GetComponent<Empty>());
    world.Step(0.016f);
    uint64_t allocations = 0, frames = 0;
    for (auto _ : state) {
        Popup* popup = popups[frames % popups.size()];
        const uint64_t before = bench::AllocationCount();
        popup->StartCoroutine(popup->Animate());
        popup->Invoke("RetireAfterTheAnimation", 0.1f);
        world.Step(0.016f);
        allocations += bench::AllocationCount() - before;
        ++frames;
    }
    state.counters["allocs/frame"] = benchmark::Counter(double(allocations) / double(frames));
    state.counters["routines"] = static_cast<double>(world.routines().Count());
}
BENCHMARK(BM_RoutinesAndTweensComeAndGo);

}  // namespace
