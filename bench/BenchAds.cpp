// The ad road's steady cost: the placed maker's SDK raises the rewarded-ready event every frame to
// the ad buttons listening, with its load ticks and the pacing counter's second. A frame must not
// allocate. And one rewarded request on the simulated SDK, to its callback, for regressions.
// BM_InterstitialReload: after an interstitial was shown and closed, the next one's load (the 5-s
// tick, the request, the SDK's answer, the loaded step), as it happens during the next race: it
// must not allocate. What its counter still shows (a few thousandths a reload) is the logs of
// what was sent and asked (the analytics log, the simulated phone's call logs) taking more room
// now and then as they fill towards their caps.

#include <benchmark/benchmark.h>

#include <algorithm>

#include "AllocationCounter.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "game/core/EventManager.h"
#include "game/core/GameData.h"
#include "game/services/MorvaneSDK.h"
#include "game/services/SDKTool.h"

namespace {

using namespace zandrove;

constexpr float kAdFrame = 1.0f / 60.0f;

struct AdRoadScene {
    engine::World world;
    MorvaneSDK* sdk = nullptr;
    int raised = 0;

    explicit AdRoadScene(int listeners) {
        engine::Debug::SetEnabled(false);
        engine::GameObject* data = world.CreateGameObject("GameData");
        data->SetActive(false);
        GameData::m_Instance = data->AddComponent<GameData>();
        EventManager* hub = world.CreateGameObject("EventManager")->AddComponent<EventManager>();
        world.CreateGameObject("SDKTool")->AddComponent<SDKTool>();
        sdk = world.CreateGameObject("MorvaneSDK")->AddComponent<MorvaneSDK>();
        for (int i = 0; i < listeners; ++i)
            hub->ADEvent.AddListener(world.CreateGameObject("AdButton"), [this](bool) { ++raised; });
        // Past the first load and the first interstitial tick.
        for (int i = 0; i < 20 * 60 && !(sdk->isReadyValue && sdk->isInterstitialReadyValue); ++i) world.Step(kAdFrame);
    }
    ~AdRoadScene() { engine::Debug::SetEnabled(true); }
};

void BM_MorvaneSDKFrame(benchmark::State& state) {
    AdRoadScene scene(20);
    if (!scene.sdk->isReadyValue) state.SkipWithError("no rewarded video became ready");
    const uint64_t before = bench::AllocationCount();
    for (auto _ : state) scene.world.Step(kAdFrame);
    state.counters["allocs/frame"] =
        benchmark::Counter(double(bench::AllocationCount() - before) / double(state.iterations()));
}
BENCHMARK(BM_MorvaneSDKFrame);

void BM_RewardedRoundTrip(benchmark::State& state) {
    AdRoadScene scene(0);
    for (auto _ : state) {
        bool answered = false;
        for (int i = 0; i < 5 * 60 && !scene.sdk->isReadyValue; ++i) scene.world.Step(kAdFrame);
        SDKTool::rewardVideo("doubleCoins", [&answered](bool) { answered = true; });
        for (int i = 0; i < 30 * 60 && !answered; ++i) scene.world.Step(kAdFrame);
        if (!answered) state.SkipWithError("the rewarded request had no outcome");
    }
}
BENCHMARK(BM_RewardedRoundTrip)->Unit(benchmark::kMillisecond);

// Shows the ready interstitial and waits until it is closed; then until the next is loaded.
bool ShowInterstitial(AdRoadScene& scene) {
    scene.sdk->showInterstitialAd();
    for (int i = 0; i < 30 * 60 && (scene.sdk->isShowingInter || scene.sdk->isInterstitialReadyValue); ++i)
        scene.world.Step(kAdFrame);
    return !scene.sdk->isShowingInter;
}
bool LoadInterstitial(AdRoadScene& scene) {
    for (int i = 0; i < 30 * 60 && !scene.sdk->isInterstitialReadyValue; ++i) scene.world.Step(kAdFrame);
    return scene.sdk->isInterstitialReadyValue;
}

void BM_InterstitialReload(benchmark::State& state) {
    AdRoadScene scene(0);
    // One show and reload first: a world's first load makes what later ones reuse.
    if (!scene.sdk->isInterstitialReadyValue || !ShowInterstitial(scene) || !LoadInterstitial(scene))
        state.SkipWithError("the first interstitial did not show and load again");
    uint64_t reloadAllocations = 0;
    int reloads = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const bool closed = ShowInterstitial(scene);
        state.ResumeTiming();
        const uint64_t before = bench::AllocationCount();
        const bool loaded = LoadInterstitial(scene);
        reloadAllocations += bench::AllocationCount() - before;
        ++reloads;
        if (!closed || !loaded) state.SkipWithError("an interstitial did not close or load again");
    }
    state.counters["allocs/reload"] = static_cast<double>(reloadAllocations) / std::max(reloads, 1);
}
BENCHMARK(BM_InterstitialReload)->Unit(benchmark::kMillisecond);

}  // namespace
