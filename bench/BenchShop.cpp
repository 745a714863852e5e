// The shop on the real main scene: opening the page (template, first frame, content layout), the
// skin discount page, a steady shop frame (nothing to tick) and showing the page again after the
// subscription popup.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "bench/AllocationCounter.h"
#include "bench/MainSceneBench.h"
#include "engine/assets/Templates.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/physics/Collider.h"
#include "game/core/GameData.h"
#include "game/garage_shop/shop/ShopUI.h"
#include "game/race/audiencesAni.h"
#include "game/screens/hub/UIManager.h"

namespace shop_bench {

using namespace zandrove;

constexpr float kShopFrame = 1.0f / 60.0f;

struct ShopWorld {
    engine::World world;
    ShopWorld() {
        engine::Screen::SetDisplay({1080, 2340, 60}, 409.0f, {0, 0, 1080, 2250});
        LoadMainScene(world);
        Frames(90);
        if (GameData* data = GameData::Instance()) {
            data->IsShopAmethystBoxGuide = 0;
            data->IsShopVipGuide = 0;
            // A full stock and no sale: no countdown runs while the shop idles.
            data->AmethystBoxCount = 2;
            data->BuySkinEDate = 0;
        }
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kShopFrame);
    }
};

void BM_ShopOpen(benchmark::State& state) {
    ShopWorld shop;
    UIManager& hub = *UIManager::Instance();
    for (auto _ : state) {
        hub.OnGoToShopUI(0);
        shop.Frames(1);
        ShopUI* page = ShopUI::Instance();
        state.PauseTiming();
        if (!page) {
            state.SkipWithError("the shop did not open");
            break;
        }
        page->OnShopReturnBtn();
        shop.Frames(2);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ShopOpen)->Unit(benchmark::kMillisecond);

void BM_SkinDiscountOpen(benchmark::State& state) {
    ShopWorld shop;
    UIManager& hub = *UIManager::Instance();
    for (auto _ : state) {
        engine::GameObject* page = engine::Instantiate(hub.SkinDiscountUIPrefab, hub.transform());
        shop.Frames(1);
        state.PauseTiming();
        shop.world.Destroy(page);
        shop.Frames(1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SkinDiscountOpen)->Unit(benchmark::kMillisecond);

// Between the 1-s ticks: no input, nothing due. Frames that run a tick are left out of the count.
// The track's audience at the start line re-triggers its cheer routine every fixed step while the
// player's bike stands in it; that is the track's allocation, not the shop's, so it is switched off.
void BM_ShopIdleFrame(benchmark::State& state) {
    ShopWorld shop;
    for (audiencesAni* crowd : shop.world.FindObjectsOfType<audiencesAni>())
        for (engine::Collider* zone : crowd->gameObject()->GetComponents<engine::Collider>()) zone->SetEnabled(false);
    UIManager::Instance()->OnGoToShopUI(0);
    shop.Frames(120);
    uint64_t allocations = 0, frames = 0;
    for (auto _ : state) {
        const uint64_t before = bench::AllocationCount();
        shop.Frames(1);
        const uint64_t made = bench::AllocationCount() - before;
        // A frame with a due 1-s call is a tick, not an idle frame.
        if (frames % 60 != 59) allocations += made;
        ++frames;
    }
    state.counters["allocs_per_idle_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
}
BENCHMARK(BM_ShopIdleFrame)->Unit(benchmark::kMicrosecond);

// The VIP popup hides the page; its return shows it again and refreshes the VIP section.
void BM_ShopShowAgain(benchmark::State& state) {
    ShopWorld shop;
    UIManager::Instance()->OnGoToShopUI(0);
    shop.Frames(60);
    ShopUI* page = ShopUI::Instance();
    uint64_t made = 0, cycles = 0;
    for (auto _ : state) {
        if (!page) {
            state.SkipWithError("the shop did not open");
            break;
        }
        page->gameObject()->SetActive(false);
        const uint64_t objects = shop.world.objectCount();
        page->SubscibeCallback();
        shop.Frames(1);
        made += shop.world.objectCount() - objects;
        ++cycles;
    }
    state.counters["objects_made_per_show"] = cycles ? static_cast<double>(made) / static_cast<double>(cycles) : 0.0;
}
BENCHMARK(BM_ShopShowAgain)->Unit(benchmark::kMicrosecond);

}  // namespace shop_bench
namespace shop_bench {
}
extern bool gTraceAllocs;
