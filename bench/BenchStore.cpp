// The store's pages on the real main scene: the diamond shop popup (request, pack list, first frame
// and layout) and a purchase result page (made, first frame and layout).

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "game/core/EventManager.h"
#include "game/core/tables/ConfigTables.h"
#include "game/garage_shop/levels_currency/CoinSiteUI.h"
#include "game/scenes/GameScenes.h"
#include "game/screens/hub/PopBoxManager.h"
#include "game/screens/hub/UIManager.h"
#include "game/services/SubscribeCallBackUI.h"

namespace store_bench {

using namespace zandrove;

// Measures how long four store pages take to appear. Each benchmark builds one StoreWorld, then
// repeats a cycle: request the page, step one frame, pause the clock, remove the page, resume. Two
// pages are popups, opened and closed through events; the other two are made by the hub and
// destroyed through the world. Removal stays off the clock, so the reported time covers the
// request and the first frame.
constexpr float kStoreFrame = 1.0f / 60.0f;

struct StoreWorld {
    engine::World world;
    StoreWorld() {
        // The display is set before the scene loads, so the pages are laid out for the same screen
        // in every run.
        engine::Screen::SetDisplay({1080, 2340, 60}, 409.0f, {0, 0, 1080, 2250});
        SceneOptions options;
        options.packagedTables = std::make_shared<const ConfigTables>(ConfigTables::Load(TableLoader()));
        GameScenes::Register(world, options);
        world.scenes().LoadScene(GameScenes::kMainScene);
        // 90 steps of 1/60 s give 1.5 s of game time.
        Frames(90);  // the menu's entrance and the store's answer
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kStoreFrame);
    }
    // Valid once the constructor has loaded the main scene, since the instance is dereferenced
    // unchecked.
    EventManager& events() { return *EventManager::Instance.get().get(); }
};

void BM_DiamondShopOpen(benchmark::State& state) {
    StoreWorld store;
    for (auto _ : state) {
        store.events().UIOpenPopBox.Invoke(EnumPopBoxType::diamondShop);
        store.Frames(1);
        state.PauseTiming();
        // The event hands back no page, so the current popup type shows whether the request took
        // effect.
        if (PopBoxManager::curPopBoxType.get() != EnumPopBoxType::diamondShop)
            state.SkipWithError("the diamond shop did not open");
        // 20 steps, a third of a second of game time, pass before the close request and again
        // after it, leaving time for both transitions before the next opening.
        store.Frames(20);
        store.events().UIClosePopBox.Invoke(EnumPopBoxType::diamondShop);
        store.Frames(20);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DiamondShopOpen)->Unit(benchmark::kMillisecond);

void BM_PurchaseResultOpen(benchmark::State& state) {
    StoreWorld store;
    UIManager& hub = *UIManager::Instance();
    for (auto _ : state) {
        SubscribeCallBackUI* page = hub.OpenPurchaseResult(SubscribeCallBackPageType::PurchaseDiamonds);
        if (!page) {
            state.SkipWithError("no result page");
            break;
        }
        // Set before the step, so the timed first frame already includes the amount.
        page->SetDiamonds(60);
        store.Frames(1);
        state.PauseTiming();
        store.world.Destroy(page->gameObject());
        // Gives the destruction a frame to finish before the next page is made.
        store.Frames(1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PurchaseResultOpen)->Unit(benchmark::kMillisecond);

void BM_CoinSiteOpen(benchmark::State& state) {
    StoreWorld store;
    UIManager& hub = *UIManager::Instance();
    for (auto _ : state) {
        CoinSiteUI* page = hub.OpenCoinSite(99);
        if (!page) {
            state.SkipWithError("no top-up page");
            break;
        }
        store.Frames(1);
        state.PauseTiming();
        store.world.Destroy(page->gameObject());
        store.Frames(1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CoinSiteOpen)->Unit(benchmark::kMillisecond);

void BM_ExchangePopupOpen(benchmark::State& state) {
    StoreWorld store;
    for (auto _ : state) {
        store.events().UIOpenPopBox.Invoke(EnumPopBoxType::exchangeGold);
        store.Frames(1);
        state.PauseTiming();
        // Checked with the clock paused, so the test adds nothing to the measured opening.
        if (PopBoxManager::curPopBoxType.get() != EnumPopBoxType::exchangeGold)
            state.SkipWithError("the exchange popup did not open");
        store.Frames(20);
        store.events().UIClosePopBox.Invoke(EnumPopBoxType::exchangeGold);
        store.Frames(20);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ExchangePopupOpen)->Unit(benchmark::kMillisecond);

}  // namespace store_bench
