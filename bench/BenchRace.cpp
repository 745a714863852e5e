// Whole races of the main scene: the player (the play bot, through the touch screen) and the 15 AI
// riders of the field on a packaged track, with the physics, the HUD and the camera.
//   BM_RaceFrame16   one World::Step mid-race: at most 100 us median, no allocation
//   BM_HeadlessRace  GameStart to the finish line: at most 0.25 s
//   BM_AIBrain       one rider's step of the brain (items, drifts, blocking, display): at most 1 us

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

#include "AllocationCounter.h"
#include "app/RaceBot.h"
#include "bench/MainSceneBench.h"
#include "engine/core/World.h"
#include "game/core/GameData.h"
#include "game/race/AI.h"
#include "game/race/GameManager.h"
#include "game/race/LevelManager.h"
#include "game/race/PlayerController.h"
#include "game/screens/hub/UIManager.h"

// A namespace of its own: the unity build puts several benchmark files in one unit.
namespace race_bench {

using namespace zandrove;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kLevel = 13;
// Frames ridden before a mid-race measure, and the most a race may take.
constexpr int kWarmFrames = 400;
constexpr int kRaceCap = 6000;

struct RaceBench {
    engine::World world;
    RaceBot bot{RaceBotStyle::skilled, 7};

    RaceBench() {
        LoadMainScene(world);
        world.Step(kFrame);
        GameData& data = *GameData::Instance();
        data.isNoviceGuide = 0;
        data.IsRated = 1;
        data.IsHasFirstJumpDead = true;
        data.CurrentLevel = kLevel;
        session().checkAI();
        // A moment on the menu, so the field has had its first frame before the start.
        NextTrack();
    }
    GameManager& session() { return *GameManager::instance.get(); }
    PlayerController& player() { return *PlayerController::instance.get(); }
    bool Riding() { return session().gameState == GameState::playing && !player().bike_death; }

    void NextTrack() {
        // A crash's revive offer would come into the next race: the benchmark leaves it out.
        session().CancelInvoke("showReviveUI");
        session().ResetGame();
        world.Step(kFrame);
    }
    void Start() {
        bot.NewRace(world);
        // The start button's command (no props held: no item offer).
        UIManager::Instance()->OnStart();
    }
    void Frame() {
        bot.Act(world, player(), LevelManager::instance.get().get());
        world.Step(kFrame);
    }
    // A new race ridden `frames` frames in; false when it ended before.
    bool RideInto(int frames) {
        NextTrack();
        Start();
        for (int i = 0; i < frames; ++i) {
            if (!Riding()) return false;
            Frame();
        }
        return Riding();
    }
    void RideIntoMidRace() {
        for (int tries = 0; tries < 10 && !RideInto(kWarmFrames); ++tries) {
        }
    }
};

void BM_RaceFrame16(benchmark::State& state) {
    RaceBench race;
    race.RideIntoMidRace();
    uint64_t allocations = 0, frames = 0, worstWindow = 0, window = 0;
    for (auto _ : state) {
        if (!race.Riding() || frames % 600 == 599) {
            state.PauseTiming();
            // The frames ridden since the last full window count as a window of their own.
            worstWindow = std::max(worstWindow, window);
            race.RideIntoMidRace();
            window = 0;
            state.ResumeTiming();
        }
        const uint64_t before = bench::AllocationCount();
        race.Frame();
        const uint64_t made = bench::AllocationCount() - before;
        allocations += made;
        window += made;
        if (++frames % 60 == 0) {
            worstWindow = std::max(worstWindow, window);
            window = 0;
        }
    }
    worstWindow = std::max(worstWindow, window);
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["allocs/60 frames (worst)"] = static_cast<double>(worstWindow);
    state.counters["riders"] = static_cast<double>(race.session().AIList.size() + 1);
}
BENCHMARK(BM_RaceFrame16)->Unit(benchmark::kMicrosecond);

void BM_HeadlessRace(benchmark::State& state) {
    RaceBench race;
    int frames = 0, races = 0, finishes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        race.NextTrack();
        state.ResumeTiming();
        race.Start();
        int n = 0;
        while (race.Riding() && n++ < kRaceCap) race.Frame();
        frames += n;
        ++races;
        finishes += race.session().gameState == GameState::end;
    }
    state.counters["frames/race"] = static_cast<double>(frames) / std::max(races, 1);
    state.counters["finished"] = static_cast<double>(finishes) / std::max(races, 1);
}
BENCHMARK(BM_HeadlessRace)->Unit(benchmark::kMillisecond);

// The rider just ahead of the player, so it is awake and judging the road.
AI* RiderAhead(RaceBench& race) {
    const float z = race.player().transform()->position().z;
    AI* nearest = nullptr;
    for (const engine::Ref<AI>& ai : race.session().AIList) {
        const float ahead = ai->transform()->position().z - z;
        if (ahead > 0.0f && !ai->IsUnVisible() &&
            (!nearest || ahead < nearest->transform()->position().z - z))
            nearest = ai.get();
    }
    return nearest;
}

void BM_AIBrain(benchmark::State& state) {
    RaceBench race;
    race.RideIntoMidRace();
    AI* rider = RiderAhead(race);
    if (!rider) {
        state.SkipWithError("no rider ahead of the player");
        return;
    }
    const uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        rider->Update();
        benchmark::DoNotOptimize(rider->aiOperation);
    }
    state.counters["allocs"] = static_cast<double>(bench::AllocationCount() - before);
}
BENCHMARK(BM_AIBrain);

}  // namespace race_bench
