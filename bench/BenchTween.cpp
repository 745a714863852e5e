#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "engine/assets/PoolManager.h"
#include "engine/assets/Templates.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

namespace {

// Steps the world once per iteration; reports the cost per item and the allocations of a
// steady frame (there should be none).
void StepFrames(benchmark::State& state, engine::World& world, int count, const char* perItem) {
    world.Step(0.016f);
    world.Step(0.016f);
    uint64_t before = bench::AllocationCount();
    for (auto _ : state) world.Step(0.016f);
    state.counters["allocs/frame"] =
        benchmark::Counter(double(bench::AllocationCount() - before) / double(state.iterations()));
    state.counters[perItem] = benchmark::Counter(double(count) * double(state.iterations()),
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// 1,000 running tweens (endless yoyo scales, one per transform).
void BM_TweenStep(benchmark::State& state) {
    engine::World world;
    const int count = 1000;
    for (int i = 0; i < count; ++i) {
        engine::Transform* t = world.CreateGameObject("t")->transform();
        engine::Tweens::Scale(t, 1.1f, 0.5f + 0.001f * static_cast<float>(i))
            .SetEase(engine::Ease::OutBack)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    StepFrames(state, world, count, "ns/tween");
}
BENCHMARK(BM_TweenStep);

// A sequence of three tweens looping endlessly, 300 of them.
void BM_SequenceStep(benchmark::State& state) {
    engine::World world;
    const int count = 300;
    for (int i = 0; i < count; ++i) {
        engine::Transform* t = world.CreateGameObject("s")->transform();
        engine::Sequence s = engine::Tweens::Sequence(t);
        s.Append(engine::Tweens::Scale(t, 1.1f, 0.2f))
            .Append(engine::Tweens::Scale(t, 1.0f, 0.3f))
            .Join(engine::Tweens::LocalMoveY(t, 5.0f, 0.3f));
        s.SetLoops(-1);
    }
    StepFrames(state, world, count, "ns/sequence");
}
BENCHMARK(BM_SequenceStep);

engine::Template CoinTemplate() {
    return engine::Template("land_15", [](engine::GameObject* root) { engine::Child(root, "coin_mesh"); });
}

// The coin pool of the track: 20 preloaded, at most 60, the oldest taken again at the limit.
engine::SpawnPool* CoinPool(engine::World& world, const engine::Template& coin) {
    engine::SpawnPool* pool = world.Get<engine::PoolManager>().Create("spawn15");
    auto coins = std::make_shared<engine::PrefabPool>(coin);
    coins->preloadAmount = 20;
    coins->limitInstances = true;
    coins->limitAmount = 60;
    coins->limitFIFO = true;
    pool->CreatePrefabPool(coins);
    return pool;
}

// Spawning and despawning one coin from a warm pool.
void BM_PoolSpawnDespawn(benchmark::State& state) {
    engine::World world;
    engine::Template coin = CoinTemplate();
    engine::SpawnPool* pool = CoinPool(world, coin);
    float z = 0.0f;
    for (auto _ : state) {
        engine::GameObject* go =
            pool->Spawn(coin, engine::Vector3(0, 0.75f, z), engine::Quaternion::identity());
        pool->Despawn(go);
        z += 1.0f;
    }
}
BENCHMARK(BM_PoolSpawnDespawn);

// Taking the oldest of 60 live coins again (the track builder's steady state).
void BM_PoolSpawnAtLimit(benchmark::State& state) {
    engine::World world;
    engine::Template coin = CoinTemplate();
    engine::SpawnPool* pool = CoinPool(world, coin);
    for (int i = 0; i < 60; ++i) pool->Spawn(coin, engine::Vector3(), engine::Quaternion::identity());
    const uint64_t before = bench::AllocationCount();
    for (auto _ : state)
        benchmark::DoNotOptimize(pool->Spawn(coin, engine::Vector3(), engine::Quaternion::identity()));
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(bench::AllocationCount() - before));
}
BENCHMARK(BM_PoolSpawnAtLimit);

}  // namespace
