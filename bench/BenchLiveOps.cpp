// The daily quests and stamina on the real main scene: a race record into a full set of record
// quests (writes included), the quest popup opening with its tab, rows and offers, the post-race
// quest page showing, and the allocations of a stamina frame and of an idle quest-tab frame.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "bench/AllocationCounter.h"
#include "bench/AllocsPerFrame.h"
#include "bench/MainSceneBench.h"
#include "bench/QuietMenuWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "game/core/EventManager.h"
#include "game/core/GameData.h"
#include "game/core/tables/ConfigTables.h"
#include "game/liveops/QuestManager.h"
#include "game/liveops/StaminaSystem.h"
#include "game/scenes/GameScenes.h"
#include "game/screens/hub/PopBoxManager.h"
#include "game/screens/hub/UIManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsStore.h"

namespace {

using namespace zandrove;

// The menu at rest, with the quest manager at hand.
struct LiveOpsWorld : QuietMenuWorld {
    QuestManager& quests() { return *QuestManager::Instance.get().get(); }
};

void BM_QuestCompleteGame(benchmark::State& state) {
    LiveOpsWorld w;
    QuestManager& quests = w.quests();
    // The four record kinds, with needs no race reaches.
    const int recordRows[] = {8, 9, 10, 11};
    for (int slot = 0; slot < 4; ++slot) {
        for (const QuestDataEntity& row : GameData::Instance()->QuestDataBase.Entities)
            if (row.id == recordRows[slot]) quests.QuestList[slot].QuestDataEntity = &row;
        quests.QuestList[slot].ID = recordRows[slot];
        quests.QuestList[slot].NeedAmount = 1 << 30;
        quests.QuestList[slot].CurCompeletAmount = 0;
        quests.QuestList[slot].CurQuestState = QuestState::process;
    }
    CompetitionRecord record;
    record.rotTimes = 3;
    record.buffTimes = 2;
    record.coinGold = 40;
    record.killAmount = 1;
    for (auto _ : state) w.events().CompleteGame.Invoke(record);
}
BENCHMARK(BM_QuestCompleteGame)->Unit(benchmark::kMicrosecond);

void BM_QuestPopupOpen(benchmark::State& state) {
    LiveOpsWorld w;
    for (auto _ : state) w.TimeQuestPopupOpening(state);
}
BENCHMARK(BM_QuestPopupOpen)->Unit(benchmark::kMillisecond);

void BM_QuestPageShow(benchmark::State& state) {
    LiveOpsWorld w;
    engine::GameObject* page = UIManager::Instance()->QuestPage.get();
    if (!page) {
        state.SkipWithError("no quest page");
        return;
    }
    for (auto _ : state) {
        page->SetActive(true);
        w.Frames(1);
        state.PauseTiming();
        page->SetActive(false);
        w.Frames(1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_QuestPageShow)->Unit(benchmark::kMillisecond);

void BM_StaminaFrame(benchmark::State& state) {
    LiveOpsWorld w;
    StaminaSystem& pool = *StaminaSystem::Instance.get().get();
    pool.CurStaminaAmount = 2;  // recovering
    uint64_t allocations = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        const uint64_t before = bench::AllocationCount();
        pool.Update();
        allocations += bench::AllocationCount() - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
}
BENCHMARK(BM_StaminaFrame);

// The menu under the popup allocates on its own (its widgets' tweens); the counter is what the
// open tab adds to a frame beyond that.
void BM_QuestTabIdleFrame(benchmark::State& state) {
    LiveOpsWorld w;
    constexpr int kBaseline = 120;
    const uint64_t menuBefore = bench::AllocationCount();
    w.Frames(kBaseline);
    const double menuPerFrame = static_cast<double>(bench::AllocationCount() - menuBefore) / kBaseline;
    w.events().UIOpenPopBox.Invoke(EnumPopBoxType::quest);
    w.Frames(40);
    // Between the 1-s ticks of the countdown.
    bench::CountAllocsBeyond(state, menuPerFrame, [&w] { w.Frames(1); });
}
BENCHMARK(BM_QuestTabIdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
