// The garage on the real main scene: its first opening (page, catalogue of every tile and model, the
// second step and the layout), a later showing, a steady frame of the shown garage, and the refit
// panel's opening.

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "bench/MainSceneBench.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Screen.h"
#include "game/core/GameData.h"
#include "game/garage_shop/garage/CarportUI.h"
#include "game/garage_shop/garage/RefitManageUI.h"
#include "game/race/audiencesAni.h"
#include "game/screens/hub/UIManager.h"

namespace garage_bench {

using namespace zandrove;

constexpr float kFrame = 1.0f / 60.0f;

struct GarageWorld {
    engine::World world;
    GarageWorld() {
        engine::Screen::SetDisplay({1080, 2340, 60}, 409.0f, {0, 0, 1080, 2250});
        LoadMainScene(world);
        Frames(90);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
    UIManager& hub() { return *UIManager::Instance(); }
    void Open() {
        const GameData* data = GameData::Instance();
        hub().GoToCarport(data ? data->CurrentUseRiderId : 0);
    }
    // The page and its showroom (which stands at the scene root) gone, as before the first visit.
    void Remove() {
        if (CarportUI* page = CarportUI::Instance()) {
            if (engine::GameObject* room = page->ShowModel.get()) world.Destroy(room);
            world.Destroy(page->gameObject());
        }
        hub().CarportUI = {};
        Frames(1);
    }
};

void BM_GarageFirstOpen(benchmark::State& state) {
    GarageWorld garage;
    for (auto _ : state) {
        garage.Open();
        garage.Frames(2);
        state.PauseTiming();
        if (!CarportUI::Instance() || CarportUI::Instance()->isInitialize) state.SkipWithError("the garage did not build");
        garage.Remove();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GarageFirstOpen)->Unit(benchmark::kMillisecond);

void BM_GarageReshow(benchmark::State& state) {
    GarageWorld garage;
    garage.Open();
    garage.Frames(3);
    size_t made = 0;
    for (auto _ : state) {
        const size_t before = garage.world.objectCount();
        CarportUI::Instance()->gameObject()->SetActive(false);
        garage.Open();
        garage.Frames(2);
        made += garage.world.objectCount() - before;
    }
    state.counters["new objects"] = benchmark::Counter(double(made) / double(state.iterations()));
}
BENCHMARK(BM_GarageReshow)->Unit(benchmark::kMillisecond);

// Between the 1-s ticks: no input, nothing due; frames that run a tick are left out of the count.
// The start line's audience re-triggers its cheer every fixed step while the player's bike stands in
// it: the track's allocation, not the garage's, so its zones are switched off.
void BM_GarageIdleFrame(benchmark::State& state) {
    GarageWorld garage;
    for (audiencesAni* crowd : garage.world.FindObjectsOfType<audiencesAni>())
        for (engine::Collider* zone : crowd->gameObject()->GetComponents<engine::Collider>()) zone->SetEnabled(false);
    garage.Open();
    garage.Frames(120);
    uint64_t allocations = 0, frames = 0;
    for (auto _ : state) {
        const uint64_t before = bench::AllocationCount();
        garage.Frames(1);
        const uint64_t made = bench::AllocationCount() - before;
        if (frames % 60 != 59) allocations += made;
        ++frames;
    }
    state.counters["allocs_per_idle_frame"] = frames ? double(allocations) / double(frames) : 0.0;
}
BENCHMARK(BM_GarageIdleFrame);

void BM_RefitPanelOpen(benchmark::State& state) {
    GarageWorld garage;
    garage.Open();
    garage.Frames(3);
    engine::Transform* panel = CarportUI::Instance()->transform()->Find("RefitManageUI");
    auto* refit = panel ? panel->gameObject()->GetComponent<RefitManageUI>() : nullptr;
    if (!refit) {
        state.SkipWithError("no refit panel");
        return;
    }
    for (auto _ : state) {
        refit->BikeId = 1;
        panel->gameObject()->SetActive(true);
        garage.Frames(1);
        state.PauseTiming();
        panel->gameObject()->SetActive(false);
        garage.Frames(40);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RefitPanelOpen)->Unit(benchmark::kMillisecond);

}  // namespace garage_bench
