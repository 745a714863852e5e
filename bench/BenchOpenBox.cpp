// The post-race and shop reward pages on the real main scene: a supply box opened with a skin on
// its stage (the draw, the grant, the first frame and its layout), and the lucky box shown and
// reset. Aims: at most 2 ms each.

#include <benchmark/benchmark.h>

#include "bench/MainSceneBench.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "game/rewards/LuckyBox.h"
#include "game/rewards/OpenBox.h"
#include "game/screens/hub/UIManager.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {

using namespace zandrove;

constexpr float kBoxFrame = 1.0f / 60.0f;

UIManager* ReadyBoxHub(engine::World& world, benchmark::State& state) {
    UIManager* hub = SettledMainScene(world);
    if (!hub) state.SkipWithError("no hub");
    return hub;
}

void BM_OpenBoxOpen(benchmark::State& state) {
    engine::World world;
    UIManager* hub = ReadyBoxHub(world, state);
    if (!hub) return;
    engine::Debug::SetEnabled(false);
    for (auto _ : state) {
        // Each box is the type's first, so it always stages the same skin.
        platform::PlayerPrefs::DeleteKey("fistOpenBox1");
        hub->OpenBoxUI(1);
        world.Step(kBoxFrame);
        state.PauseTiming();
        if (OpenBox* box = OpenBox::instance.get().get()) box->OnGetBoxRewardsBtn();
        world.Step(kBoxFrame);
        state.ResumeTiming();
    }
    engine::Debug::SetEnabled(true);
}
BENCHMARK(BM_OpenBoxOpen)->Unit(benchmark::kMicrosecond);

void BM_LuckyBoxShow(benchmark::State& state) {
    engine::World world;
    UIManager* hub = ReadyBoxHub(world, state);
    if (!hub || !hub->luckyBox) return;
    hub->MainUI->SetActive(false);
    engine::Debug::SetEnabled(false);
    for (auto _ : state) {
        hub->luckyBox->SetActive(true);
        if (LuckyBox* box = LuckyBox::Instance.get().get()) box->ResetPage();
        world.Step(kBoxFrame);
        state.PauseTiming();
        hub->luckyBox->SetActive(false);
        world.Step(kBoxFrame);
        state.ResumeTiming();
    }
    engine::Debug::SetEnabled(true);
}
BENCHMARK(BM_LuckyBoxShow)->Unit(benchmark::kMicrosecond);

}  // namespace
