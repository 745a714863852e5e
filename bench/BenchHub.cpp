// The screen hub on the real main scene: a popup's whole cycle (request, opened, close, destroyed)
// with the allocations of the frames while it shows, and a coin credit with its roll.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "bench/AllocationCounter.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/core/GameData.h"
#include "game/core/tables/ConfigTables.h"
#include "game/scenes/GameScenes.h"
#include "game/screens/hub/PopBoxManager.h"
#include "game/screens/hub/UIManager.h"

namespace {

using namespace zandrove;

constexpr float kFrame = 1.0f / 60.0f;

// The main scene with its hub, past the menu's entrance.
struct HubWorld {
    engine::World world;
    HubWorld() {
        engine::Screen::SetDisplay({1080, 2340, 60}, 409.0f, {0, 0, 1080, 2250});
        SceneOptions options;
        options.packagedTables = std::make_shared<const ConfigTables>(ConfigTables::Load(TableLoader()));
        GameScenes::Register(world, options);
        world.scenes().LoadScene(GameScenes::kMainScene);
        Frames(90);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
    EventManager& events() { return *EventManager::Instance.get().get(); }
};

void BM_PopupCycle(benchmark::State& state) {
    HubWorld hub;
    uint64_t steadyAllocations = 0;
    int64_t cycles = 0;
    for (auto _ : state) {
        hub.events().UIOpenPopBox.Invoke(EnumPopBoxType::IDFA);
        hub.Frames(20);  // the 0.3 s scale-in
        const uint64_t before = bench::AllocationCount();
        hub.Frames(10);  // showing
        steadyAllocations += bench::AllocationCount() - before;
        hub.events().UIClosePopBox.Invoke(EnumPopBoxType::IDFA);
        hub.Frames(20);  // the scale-out and the destruction
        if (PopBoxManager::curPopBoxType.get() != EnumPopBoxType::none)
            state.SkipWithError("the popup did not close");
        ++cycles;
    }
    state.counters["allocs_per_steady_frame"] =
        cycles ? static_cast<double>(steadyAllocations) / static_cast<double>(cycles * 10) : 0.0;
}
BENCHMARK(BM_PopupCycle)->Unit(benchmark::kMillisecond);

// The five steps are run directly, one after another, as the repeating call runs them 0.1 s apart.
void BM_WalletCreditRoll(benchmark::State& state) {
    HubWorld hub;
    UIManager& ui = *UIManager::Instance();
    uint64_t rollAllocations = 0;
    int64_t credits = 0;
    for (auto _ : state) {
        GameData::Instance()->coins = 0;
        ui.RefreshCoinText();
        ui.UpdateCoinsUI(100, false);
        ui.CancelInvoke("RollCoinText");
        for (int step = 0; step < 5; ++step) {
            const uint64_t before = bench::AllocationCount();
            ui.RollCoinText();
            rollAllocations += bench::AllocationCount() - before;
        }
        ui.CancelInvoke("RecoverRollCoinText");
        if (ui.coinText->text() != "100") state.SkipWithError("the roll did not reach the total");
        ++credits;
    }
    state.counters["allocs_per_roll_step"] =
        credits ? static_cast<double>(rollAllocations) / static_cast<double>(credits * 5) : 0.0;
}
BENCHMARK(BM_WalletCreditRoll)->Unit(benchmark::kMillisecond);

}  // namespace
