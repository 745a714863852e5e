// The race start and a race frame on the real main scene.
//  - BM_RaceStart: the start button's command to a running race, direct (setting 2) and with the
//    item bar (setting 0): at most 2 ms each.
//  - BM_RaceHudFrame: one whole frame of a race with the HUD shown, the 0.2 s refresh of the rank
//    and the progress markers coming due and the flip ring turning, no pickup: no allocation.

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "bench/MainSceneBench.h"
#include "engine/core/World.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/race/GameManager.h"
#include "game/race/LevelManager.h"
#include "game/race/PlayerController.h"
#include "game/screens/hub/UIManager.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {

using namespace zandrove;

constexpr float kStartFrame = 1.0f / 60.0f;

// A settled main scene past the tutorial, with two props held.
bool PrepareStart(engine::World& world, int setting) {
    LoadMainScene(world);
    for (int i = 0; i < 120; ++i) world.Step(kStartFrame);
    GameData* data = GameData::Instance();
    GameConfig* config = GameConfig::instance.get().get();
    if (!data || !config || !UIManager::Instance() || !PlayerController::instance.get()) return false;
    data->isNoviceGuide = 0;
    data->HaveCarports[805] = 3;
    data->HaveCarports[806] = 3;
    platform::PlayerPrefs::SetInt("IsItemUseGuide", 1);
    config->使用道具界面类型 = setting;
    PlayerController::instance.get()->PauseFoward = true;
    return true;
}

void BM_RaceStart(benchmark::State& state) {
    engine::World world;
    if (!PrepareStart(world, static_cast<int>(state.range(0)))) {
        state.SkipWithError("the main scene lacks the hub or the rider");
        return;
    }
    UIManager& hub = *UIManager::Instance();
    for (auto _ : state) {
        hub.OnStart();
        benchmark::DoNotOptimize(GameManager::instance.get()->gameState);
        state.PauseTiming();
        // Back on the menu as the return leaves it, the props held again.
        world.Step(kStartFrame);
        hub.CancelInvoke();
        GameData::Instance()->HaveCarports[805] = 3;
        GameData::Instance()->HaveCarports[806] = 3;
        hub.MainUI->SetActive(true);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RaceStart)->Arg(2)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_RaceHudFrame(benchmark::State& state) {
    engine::World world;
    if (!PrepareStart(world, 2)) {
        state.SkipWithError("the main scene lacks the hub or the rider");
        return;
    }
    UIManager& hub = *UIManager::Instance();
    PlayerController& player = *PlayerController::instance.get();
    // No road items (no pickup), the rider away from the crowd at the start line (its trigger
    // starts a cheer while the rider stands in it), turning in the air: the flip ring turns.
    if (LevelManager* level = LevelManager::instance.get().get()) level->ResetLevel();
    hub.OnStart();
    const engine::Vector3 at = player.transform()->position();
    player.transform()->SetPosition(engine::Vector3(at.x, at.y, LevelManager::totalLength.get() * 0.5f));
    player.is_onground = false;
    // Past the session's first frame-rate report (1 s in; the next comes 10 s later).
    for (int i = 0; i < 90; ++i) world.Step(kStartFrame);
    const uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        world.Step(kStartFrame);
    }
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(bench::AllocationCount() - before),
                                                        benchmark::Counter::kAvgIterations);
    state.counters["racing"] = GameManager::instance.get()->gameState == GameState::playing ? 1.0 : 0.0;
}
// Nine seconds of one race: between the session's frame-rate reports, before the field arrives.
BENCHMARK(BM_RaceHudFrame)->Iterations(540)->Unit(benchmark::kMicrosecond);

}  // namespace
