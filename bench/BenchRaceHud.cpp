// The race camera's after-frame step and the HUD widgets of the real main scene, with values that
// do not change from frame to frame: the aim is at most 10 us and no allocation per frame.

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/AllocationCounter.h"
#include "bench/MainSceneBench.h"
#include "engine/core/World.h"
#include "game/core/GameData.h"
#include "game/core/tables/ConfigTables.h"
#include "game/race/CameraController.h"
#include "game/race/GameManager.h"
#include "game/race/PlayerController.h"
#include "game/race/SpeedEnergy.h"
#include "game/race/SpeedMeter.h"
#include "game/race/UIFlipRingController.h"
#include "game/scenes/GameScenes.h"
#include "game/screens/hub/UIManager.h"
#include "game/screens/race/UIGameController.h"

namespace {

using namespace zandrove;

// Calls the camera step and three widget updates directly instead of stepping the world, so
// physics and the rest of the scene stay out of the time. The scene must first be brought into a
// mid-race state by hand, since no race is started here.
void BM_CameraHudFrame(benchmark::State& state) {
    engine::World world;
    LoadMainScene(world);
    world.Step(1.0f / 60.0f);
    UIManager* hub = UIManager::Instance();
    GameManager* session = GameManager::instance.get().get();
    PlayerController* player = PlayerController::instance.get().get();
    CameraController* cam = CameraController::instance.get().get();
    if (!hub || !session || !player || !cam || !hub->GameUI) {
        state.SkipWithError("the main scene lacks the race camera or its screen");
        return;
    }
    // The page gets one whole frame after being shown, before its components are called directly.
    // The race values are set after that step, so it cannot alter them.
    hub->GameUI->SetActive(true);
    world.Step(1.0f / 60.0f);
    session->gameState = GameState::playing;
    player->PauseFoward = true;
    player->motor_speed = player->baseSpeed;
    // In the air with a fixed 90 degrees of turn, so the widgets meet the same stunt input on each
    // pass.
    player->is_onground = false;
    player->stunt_rot_acc = 90.0f;
    cam->UseGameCam();
    SpeedEnergy* gauge = hub->SpeedEnergyIns.get();
    SpeedMeter* meter = hub->GameUI->GetComponentInChildren<SpeedMeter>(true);
    auto* controller = hub->GameUI->GetComponent<UIGameController>();
    // One untimed pass lets the widgets take up these values first. The 450 here must match the
    // loop's, or the first timed pass would measure a change of value.
    gauge->UpdateN2o(450.0f);
    meter->Update();
    controller->Update();

    const uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        cam->LateUpdate();
        gauge->UpdateN2o(450.0f);
        meter->Update();
        controller->Update();
    }
    // The total is divided by the iterations: 10 allocations over 1000 frames show as 0.01, so
    // even a rare one keeps the counter above zero.
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(bench::AllocationCount() - before),
                                                        benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CameraHudFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
