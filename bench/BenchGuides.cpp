// The swinging hands of the tutorial overlay and of the standing player's hint in the real main
// scene: a frame of each moves two transforms and allocates nothing.

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "bench/MainSceneBench.h"
#include "engine/core/World.h"
#include "game/liveops/UserGuide02.h"
#include "game/liveops/UserGuideNew.h"
#include "game/screens/hub/UIManager.h"

namespace {

using namespace zandrove;

void BM_GuideHandFrame(benchmark::State& state) {
    engine::World world;
    LoadMainScene(world);
    world.Step(1.0f / 60.0f);
    UIManager* hub = UIManager::Instance();
    if (!hub) {
        state.SkipWithError("the main scene has no hub");
        return;
    }
    hub->ShowTutorialOverlay();
    hub->showUserGuide02();
    world.Step(1.0f / 60.0f);
    UserGuideNew* overlay = UserGuideNew::instance.get().get();
    UserGuide02* hint = hub->userGuide02 ? hub->userGuide02->GetComponent<UserGuide02>() : nullptr;
    if (!overlay || !hint) {
        state.SkipWithError("the hub made no tutorial overlay or standing hint");
        return;
    }
    const uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        overlay->Update();
        hint->Update();
    }
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(bench::AllocationCount() - before),
                                                        benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GuideHandFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
