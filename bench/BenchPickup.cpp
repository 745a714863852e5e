// The player's frame while it collects a line of coins with the magnet on: a whole World::Step of
// the main scene on the bare road with sixty coins alive ahead of the rider, each pulled, picked,
// animated and hidden by its own coinAudio. Aim: at most 20 µs a frame.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "game/core/GameData.h"
#include "game/core/tables/ConfigTables.h"
#include "game/race/GameManager.h"
#include "game/race/LevelManager.h"
#include "game/race/PlayerController.h"
#include "game/scenes/GameScenes.h"

namespace {

using namespace zandrove;
using engine::Vector3;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kCoins = 60;

struct CoinLine {
    engine::World world;
    std::vector<engine::GameObject*> coins;

    CoinLine() {
        SceneOptions options;
        options.packagedTables = std::make_shared<const ConfigTables>(ConfigTables::Load(TableLoader()));
        GameScenes::Register(world, options);
        world.scenes().LoadScene(GameScenes::kMainScene);
        world.Step(kFrame);
        GameData::Instance()->isNoviceGuide = 0;
        LevelManager::instance.get()->ResetLevel();
        GameManager& session = *GameManager::instance.get();
        session.CompeRecord->Reset();
        player().EnterGame();
        player().setDethFalse(true);
        session.gameState = GameState::playing;
        player().isRevivedReward = false;
        world.Get<engine::InputState>().PointerDown(engine::Vector2(540, 900));
        engine::TemplatePtr coin = engine::Resources::Load<engine::Template>("land_15");
        for (int i = 0; i < kCoins; ++i) coins.push_back(engine::Instantiate(*coin));
        session.EnableMagnet(1000000);
        Rearm();
    }
    PlayerController& player() { return *PlayerController::instance.get(); }
    // The rider back at the start and the line of coins ahead of it, every coin armed again.
    void Rearm() {
        player().transform()->SetPosition(Vector3(0.0f, 0.0f, 10.0f));
        for (int i = 0; i < kCoins; ++i) {
            engine::GameObject* c = coins[static_cast<size_t>(i)];
            c->SetActive(false);
            c->transform()->SetPosition(Vector3(0.0f, 0.75f, 14.0f + 1.5f * static_cast<float>(i)));
            c->SetActive(true);
        }
    }
};

void BM_PickupFrame(benchmark::State& state) {
    CoinLine scene;
    const uint64_t before = bench::AllocationCount();
    int frame = 0;
    for (auto _ : state) {
        if (++frame % 120 == 0) {
            state.PauseTiming();
            scene.Rearm();
            state.ResumeTiming();
        }
        scene.player().dash_fuel = 0.0f;
        scene.world.Step(kFrame);
    }
    state.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PickupFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
