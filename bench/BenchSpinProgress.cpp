// The spin wheel and the level-progress reward on the real main scene: the wheel's popup opened (a
// new wheel, its six arcs), a frame of its spin routine, a new wheel with four draws, the progress
// bar's showing on the rewards page, and the reward popup opened. Aims: at most 2 ms per opening,
// 20 us for the wheel and its draws, 0 allocations per spin frame.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/AllocationCounter.h"
#include "bench/MainSceneBench.h"
#include "engine/assets/Templates.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/render/Screen.h"
#include "game/core/EventManager.h"
#include "game/core/GameData.h"
#include "game/race/GameManager.h"
#include "game/rewards/LotterySystem.h"
#include "game/rewards/UILevelProgressRewardPopbox.h"
#include "game/rewards/UILotteryPopbox.h"
#include "game/screens/hub/PopBoxManager.h"
#include "game/screens/hub/UIManager.h"

namespace {

using namespace zandrove;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kSpinLevel = 7;
constexpr int kRewardLevel = 10;

// The main scene after a race of `level`, its result page's flow not yet begun.
bool ReadyRace(engine::World& world, benchmark::State& state, int level) {
    engine::Screen::SetDisplay({1080, 2340, 60}, 409.0f, {0, 0, 1080, 2250});
    LoadMainScene(world);
    for (int i = 0; i < 90; ++i) world.Step(kFrame);
    UIManager* hub = UIManager::Instance();
    GameManager* session = GameManager::instance.get().get();
    GameData* data = GameData::Instance();
    if (!hub || !session || !session->CompeRecord || !data || !LotterySystem::Instance.get()) {
        state.SkipWithError("no hub, race session or wheel");
        return false;
    }
    session->CompeRecord->level = level;
    data->CurrentLevel = level + 1;
    data->ADSwitch = true;
    session->gameState = GameState::end;
    hub->MainUI->SetActive(false);
    return true;
}

// One popup of `Page` made from its template under the popup host and destroyed again.
template <typename Page>
void OpenAndDrop(engine::World& world, benchmark::State& state) {
    UIManager* hub = UIManager::Instance();
    PopBoxManager* host = hub->PopBox.get();
    engine::Debug::SetEnabled(false);
    const engine::Template page = Page::Template();
    for (auto _ : state) {
        engine::Transform* root = host->transform();
        const int before = root->childCount();
        engine::GameObject* made = engine::Instantiate(page, root);
        benchmark::DoNotOptimize(made);
        state.PauseTiming();
        // A popup may close itself at once (a level without its wheel): drop it only while it is
        // still there, never through the pointer of a gone one.
        if (root->childCount() > before) world.DestroyImmediate(root->GetChild(root->childCount() - 1)->gameObject());
        state.ResumeTiming();
    }
    engine::Debug::SetEnabled(true);
}

void BM_SpinPopupOpen(benchmark::State& state) {
    engine::World world;
    if (!ReadyRace(world, state, kSpinLevel)) return;
    OpenAndDrop<UILotteryPopbox>(world, state);
}
BENCHMARK(BM_SpinPopupOpen)->Unit(benchmark::kMicrosecond);

void BM_StartSpinAndDraws(benchmark::State& state) {
    engine::World world;
    if (!ReadyRace(world, state, kSpinLevel)) return;
    LotterySystem& lottery = *LotterySystem::Instance.get();
    engine::Debug::SetEnabled(false);
    for (auto _ : state) {
        lottery.StartSpin();
        for (int i = 0; i < 4; ++i) benchmark::DoNotOptimize(lottery.Draw(true));
    }
    engine::Debug::SetEnabled(true);
}
BENCHMARK(BM_StartSpinAndDraws)->Unit(benchmark::kMicrosecond);

void BM_SpinRoutineFrame(benchmark::State& state) {
    engine::World world;
    if (!ReadyRace(world, state, kSpinLevel)) return;
    const double scene = AllocationsPerFrame(world, kFrame, 600);
    EventManager::Instance.get()->UIOpenPopBox.Invoke(EnumPopBoxType::lottery);
    for (int i = 0; i < 60; ++i) world.Step(kFrame);
    UILotteryPopbox* popup = UIManager::Instance()->PopBox->curPopBoxObject()->GetComponent<UILotteryPopbox>();
    // Long spins, so that every measured frame is a frame of the routine at full speed.
    popup->RotateTime = 1.0e6f;
    popup->OnADDraw();
    for (int i = 0; i < 90; ++i) world.Step(kFrame);
    StepFramesCountingAllocations(state, world, kFrame);
    // What the scene allocates by itself on a frame without the wheel, for comparison.
    state.counters["scene_allocs_per_frame"] = scene;
}
BENCHMARK(BM_SpinRoutineFrame)->Unit(benchmark::kMicrosecond);

void BM_LevelProgressShow(benchmark::State& state) {
    engine::World world;
    if (!ReadyRace(world, state, kRewardLevel)) return;
    UIManager* hub = UIManager::Instance();
    engine::Debug::SetEnabled(false);
    for (auto _ : state) {
        hub->ResultRewardsUI->SetActive(true);
        state.PauseTiming();
        hub->ResultRewardsUI->SetActive(false);
        state.ResumeTiming();
    }
    engine::Debug::SetEnabled(true);
}
BENCHMARK(BM_LevelProgressShow)->Unit(benchmark::kMicrosecond);

void BM_LevelProgressPopupOpen(benchmark::State& state) {
    engine::World world;
    if (!ReadyRace(world, state, kRewardLevel)) return;
    OpenAndDrop<UILevelProgressRewardPopbox>(world, state);
}
BENCHMARK(BM_LevelProgressPopupOpen)->Unit(benchmark::kMicrosecond);

}  // namespace
