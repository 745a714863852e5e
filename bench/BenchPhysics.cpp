#include <benchmark/benchmark.h>

#include <vector>

#include "AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Xorshift128.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

class EnterCounter : public engine::Behaviour {
  public:
    int enters = 0;
    void OnTriggerEnter(engine::Collider*) override { ++enters; }
};

// A race's track: the road's long collision, 300 road items along 2,000 units (a sixth of them
// ramps and boards on "BoostPlatform"), and 16 riders with kinematic bodies.
struct Track {
    engine::World world;
    std::vector<engine::GameObject*> riders;

    Track() {
        engine::Xorshift128 rng(7);
        auto* road = world.CreateGameObject("Road_collisions");
        road->SetLayer(engine::LayerNames::kGround);
        road->transform()->SetPosition({0, -0.5f, 1000});
        road->AddComponent<engine::BoxCollider>()->SetSize({10, 1, 2000});
        for (int i = 0; i < 300; ++i) {
            auto* item = world.CreateGameObject("item");
            float x = static_cast<float>(static_cast<int>(rng.NextUInt() % 7) - 3);
            item->transform()->SetPosition({x, 0.5f, 5.0f + i * 6.6f});
            if (i % 6 == 0) item->SetLayer(engine::LayerNames::kBoostPlatform);
            auto* box = item->AddComponent<engine::BoxCollider>();
            box->SetSize({1.5f, 1, 1.5f});
            box->SetIsTrigger(true);
        }
        for (int i = 0; i < 16; ++i) {
            auto* rider = world.CreateGameObject("rider");
            rider->transform()->SetPosition({static_cast<float>(i % 7 - 3), 0.5f, 3.0f * i});
            auto* rb = rider->AddComponent<engine::Rigidbody>();
            rb->SetIsKinematic(true);
            rider->AddComponent<engine::BoxCollider>()->SetSize({0.6f, 1, 1.6f});
            rider->AddComponent<EnterCounter>();
            riders.push_back(rider);
        }
    }

    // What the riders' own frames do: about one unit of track per step each.
    void MoveRiders() {
        for (auto* r : riders) {
            engine::Vector3 p = r->transform()->position();
            p.z += 1.1f;
            if (p.z > 2000.0f) p.z -= 2000.0f;
            r->transform()->SetPosition(p);
        }
    }
};

// One physics step of the track: riders moved, then contacts found and reported.
void BM_PhysicsContactStep(benchmark::State& state) {
    Track track;
    engine::PhysicsWorld& physics = track.world.Get<engine::PhysicsWorld>();
    for (int i = 0; i < 200; ++i) {  // let the buffers grow to the scene
        track.MoveRiders();
        physics.Step();
    }
    uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        track.MoveRiders();
        physics.Step();
    }
    state.counters["allocs/step"] =
        benchmark::Counter(double(bench::AllocationCount() - before) / double(state.iterations()));
    state.counters["contacts"] = double(physics.contactCount());
}
BENCHMARK(BM_PhysicsContactStep)->Unit(benchmark::kMicrosecond);

// The ground-following ray of a nearly stopped player: down onto ramps and the road.
void BM_PhysicsRaycast(benchmark::State& state) {
    Track track;
    engine::PhysicsWorld& physics = track.world.Get<engine::PhysicsWorld>();
    physics.Step();
    int mask = engine::LayerMask::GetMask({"BoostPlatform", "Ground"});
    float z = 0.0f;
    int hits = 0;
    uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        engine::RaycastHit hit;
        hits += engine::Physics::Raycast({0, 1.5f, z}, engine::Vector3::down(), hit, 2.0f, mask) ? 1 : 0;
        z += 0.37f;
        if (z > 2000.0f) z = 0.0f;
    }
    benchmark::DoNotOptimize(hits);
    state.counters["allocs/ray"] =
        benchmark::Counter(double(bench::AllocationCount() - before) / double(state.iterations()));
}
BENCHMARK(BM_PhysicsRaycast);

// A frame of the field: each of the 16 riders moves, then casts its ground ray, so every ray
// comes after a move (the riders' colliders are looked at again, the track's are not).
void BM_PhysicsRaycastAfterMoves(benchmark::State& state) {
    Track track;
    engine::PhysicsWorld& physics = track.world.Get<engine::PhysicsWorld>();
    physics.Step();
    int mask = engine::LayerMask::GetMask({"BoostPlatform", "Ground"});
    int hits = 0;
    uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        for (auto* r : track.riders) {
            engine::Vector3 p = r->transform()->position();
            p.z = p.z + 1.1f > 2000.0f ? p.z - 1998.9f : p.z + 1.1f;
            r->transform()->SetPosition(p);
            engine::RaycastHit hit;
            hits += engine::Physics::Raycast(p + engine::Vector3(0, 1, 0), engine::Vector3::down(), hit, 2.0f, mask);
        }
    }
    benchmark::DoNotOptimize(hits);
    state.counters["allocs/frame"] =
        benchmark::Counter(double(bench::AllocationCount() - before) / double(state.iterations()));
}
BENCHMARK(BM_PhysicsRaycastAfterMoves);

}  // namespace
