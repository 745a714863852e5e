// The suit offer on a returning player's main menu: its opening (the page from its template and its
// first frame, the three models of the suit and the bike on the far stage), and a steady frame with
// the page open, its 0.02-s turn running and no 1-s countdown tick due.

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "bench/MainSceneBench.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/liveops/SuitActivityUI.h"
#include "game/screens/hub/UIManager.h"

namespace suit_bench {

using namespace zandrove;

constexpr float kSuitFrame = 1.0f / 60.0f;

struct SuitWorld {
    engine::World world;
    SuitWorld() {
        LoadReturningPlayersMainScene(world);
        Frames(120);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kSuitFrame);
    }
    SuitActivityUI* Open() {
        UIManager* hub = UIManager::Instance();
        engine::GameObject* made = engine::Instantiate(hub->SuitActivityUIPrefab, hub->transform());
        Frames(1);
        return made ? made->GetComponent<SuitActivityUI>() : nullptr;
    }
};

void BM_SuitActivityOpen(benchmark::State& state) {
    SuitWorld w;
    if (!UIManager::Instance() || !UIManager::Instance()->SuitActivityUIPrefab) {
        state.SkipWithError("the hub has no suit offer");
        return;
    }
    for (auto _ : state) {
        SuitActivityUI* page = w.Open();
        state.PauseTiming();
        if (page) page->OnReturnBtn();
        w.Frames(1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SuitActivityOpen)->Unit(benchmark::kMicrosecond);

// Frames that run the menu's own 1-s ticks are left out of the count.
void BM_SuitActivityIdleFrame(benchmark::State& state) {
    SuitWorld w;
    SuitActivityUI* page = UIManager::Instance() ? w.Open() : nullptr;
    if (!page || !page->IsInvoking("RotateEffect")) {
        state.SkipWithError("the suit offer did not open with its turn running");
        return;
    }
    // The countdown's text is the 1-s tick's work; the idle frame is the turn and the menu around it.
    page->CancelInvoke("ActivityCountdown");
    bench::CountIdleFrameAllocations(state, [&] { w.Frames(1); });
}
BENCHMARK(BM_SuitActivityIdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace suit_bench
