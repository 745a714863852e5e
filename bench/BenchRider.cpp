// The riders' frames on a built level-3 track of the main scene: the player's cruise frame (one
// whole World::Step with the touch held and the fuel unchanged), and sixteen BikerBase riders
// stepping the motion model with the physics step and its contacts. Both aim at 0 allocations; the
// riders at most 1 µs each plus the physics step.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameData.h"
#include "game/core/tables/ConfigTables.h"
#include "game/race/BikerBase.h"
#include "game/race/GameManager.h"
#include "game/race/LevelManager.h"
#include "game/race/PlayerController.h"
#include "game/scenes/GameScenes.h"

namespace {

using namespace zandrove;
using engine::Vector3;

constexpr float kFrame = 1.0f / 60.0f;

// A returning player's main scene with the level-3 track built (or the bare road) and the race
// playing.
struct RaceScene {
    engine::World world;
    explicit RaceScene(bool track = true) {
        SceneOptions options;
        options.packagedTables = std::make_shared<const ConfigTables>(ConfigTables::Load(TableLoader()));
        GameScenes::Register(world, options);
        world.scenes().LoadScene(GameScenes::kMainScene);
        world.Step(kFrame);
        GameData& data = *GameData::Instance();
        data.isNoviceGuide = 0;
        data.CurrentLevel = 3;
        LevelManager::instance.get()->ResetLevel();
        if (track) LevelManager::instance.get()->Init(false);
        GameManager& session = *GameManager::instance.get();
        session.CompeRecord->Reset();
        player().EnterGame();
        player().setDethFalse(true);
        player().setTrail();
        session.gameState = GameState::playing;
    }
    PlayerController& player() { return *PlayerController::instance.get(); }
    // Back to the start before the finish, so the race never ends.
    void KeepOnTrack(engine::Transform* t) {
        if (t->position().z > static_cast<float>(LevelManager::getStageTotalLength()) - 50.0f)
            t->SetPosition(Vector3(t->position().x, 0.0f, 10.0f));
    }
};

void BM_PlayerFrame(benchmark::State& state) {
    // The bare road: nothing launches the rider, so every frame is a cruise frame.
    RaceScene scene(false);
    PlayerController& p = scene.player();
    scene.world.Get<engine::InputState>().PointerDown(engine::Vector2(540, 900));
    p.isRevivedReward = false;
    for (int i = 0; i < 120; ++i) scene.world.Step(kFrame);
    const uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        p.dash_fuel = 0.0f;
        scene.KeepOnTrack(p.transform());
        scene.world.Step(kFrame);
    }
    state.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PlayerFrame)->Unit(benchmark::kMicrosecond);


void BM_RiderModelFrame(benchmark::State& state) {
    RaceScene scene;
    // The player stands aside; sixteen plain riders share the lanes.
    std::vector<BikerBase*> riders;
    for (int i = 0; i < 16; ++i) {
        engine::GameObject* go = scene.world.CreateGameObject("Rider");
        go->transform()->SetPosition(Vector3(-3.5f + 7.0f * static_cast<float>(i % 6) / 5.0f, 0.0f,
                                             10.0f + 3.0f * static_cast<float>(i)));
        auto* body = go->AddComponent<engine::Rigidbody>();
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
        go->AddComponent<engine::BoxCollider>()->SetSize(Vector3(0.6f, 1.2f, 1.6f));
        auto* rider = go->AddComponent<BikerBase>();
        rider->IsAI = true;
        riders.push_back(rider);
    }
    scene.world.Step(kFrame);
    for (BikerBase* r : riders) {
        r->gravity = 0.022f;
        r->FallLimit = 3.0f;
        r->tg_x = r->transform()->position().x;
    }
    const uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        for (BikerBase* r : riders) {
            scene.KeepOnTrack(r->transform());
            const float speed = r->BikerSpeed(true);
            r->AirRotate(r->BikerRotSpeed(true));
            r->BikerMovement(r->tg_x, speed, nullptr, nullptr);
        }
        scene.world.Get<engine::PhysicsWorld>().Step();
    }
    state.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RiderModelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
