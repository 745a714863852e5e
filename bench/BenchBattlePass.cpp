// The battle pass and the sign-in on the real main scene: the bar turning experience worth 1,000
// levels past the table into levels, the battle-pass page's first frame with its 31 rows and
// layout, the quest-and-sign popup opening on a due sign-in, and the allocations of an idle bar
// frame and of a steady sign page frame.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/AllocationCounter.h"
#include "bench/AllocsPerFrame.h"
#include "bench/MainSceneBench.h"
#include "bench/QuietMenuWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/core/EventManager.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/liveops/BattlePassProcess.h"
#include "game/liveops/BattlePassUI.h"
#include "game/screens/hub/PopBoxManager.h"
#include "game/screens/hub/UIManager.h"

namespace {

using namespace zandrove;

// The menu at rest with the battle pass switched on.
struct PassWorld : QuietMenuWorld {
    explicit PassWorld(int level = 0) : QuietMenuWorld(level) { GameConfig::instance.get()->battlePass开关 = 1; }
    BattlePassProcess* bar() { return BattlePassProcess::Of(UIManager::Instance()->battlePassProcess.get()); }
    // What a frame of the menu allocates by itself.
    double MenuAllocsPerFrame() {
        constexpr int kBaseline = 120;
        const uint64_t before = bench::AllocationCount();
        Frames(kBaseline);
        return static_cast<double>(bench::AllocationCount() - before) / kBaseline;
    }
};

void BM_BattlePassInitData1000(benchmark::State& state) {
    PassWorld w;
    BattlePassProcess* bar = w.bar();
    if (!bar) {
        state.SkipWithError("no battle-pass bar");
        return;
    }
    const int last = static_cast<int>(w.data().battlePass.size());
    for (auto _ : state) {
        state.PauseTiming();
        w.data().BattlePass_CurrentLevel = last;
        w.data().BattlePass_CurrentLevelExp = 1000 * BattlePassProcess::kNeedPastTheTable;
        state.ResumeTiming();
        bar->initData();
    }
    if (w.data().BattlePass_CurrentLevel != last + 1000) state.SkipWithError("the climb missed its levels");
}
BENCHMARK(BM_BattlePassInitData1000)->Unit(benchmark::kMillisecond);

void BM_BattlePassPageOpen(benchmark::State& state) {
    PassWorld w(5);
    w.data().BattlePass_CurrentLevel = 4;
    for (auto _ : state) {
        UIManager::Instance()->OpenBattlePassPage(false);
        w.Frames(1);  // its first frame: 30 rows and the last one, the scroll and the layout
        state.PauseTiming();
        BattlePassUI* page = BattlePassUI::instance.get().get();
        if (!page || page->itemList.size() != w.data().battlePass.size()) {
            state.SkipWithError("the page did not build its rows");
            break;
        }
        page->OnReturnMain();
        w.Frames(2);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BattlePassPageOpen)->Unit(benchmark::kMillisecond);

void BM_QuestAndSignOpen(benchmark::State& state) {
    PassWorld w(3);  // from level 2 the popup opens on a due sign-in
    for (auto _ : state) {
        state.PauseTiming();
        w.data().LastSignPopTimeTicks = 0;
        state.ResumeTiming();
        w.TimeQuestPopupOpening(state);  // the tab choice, the sign page's seven cells and the layout
    }
}
BENCHMARK(BM_QuestAndSignOpen)->Unit(benchmark::kMillisecond);

// The bar between animations; the counter is what it adds to a menu frame.
void BM_BattlePassBarIdleFrame(benchmark::State& state) {
    PassWorld w;
    if (BattlePassProcess* bar = w.bar()) bar->initData();
    UIManager::Instance()->battlePassBtn->SetActive(false);
    const double menuPerFrame = w.MenuAllocsPerFrame();
    UIManager::Instance()->battlePassBtn->SetActive(true);
    bench::CountAllocsBeyond(state, menuPerFrame, [&w] { w.Frames(1); });
}
BENCHMARK(BM_BattlePassBarIdleFrame)->Unit(benchmark::kMicrosecond);

// The sign popup open and settled, between the daily refreshes.
void BM_SignPageSteadyFrame(benchmark::State& state) {
    PassWorld w;
    const double menuPerFrame = w.MenuAllocsPerFrame();
    UIManager::Instance()->OpenSigePage();
    w.Frames(40);
    bench::CountAllocsBeyond(state, menuPerFrame, [&w] { w.Frames(1); });
}
BENCHMARK(BM_SignPageSteadyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
