// The revive page's showing after a crash, on the real main scene: the flow's choice of revive and
// the page's own filling (coins, titles, training, lost rewards). Aim: at most 2 ms.

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/MainSceneBench.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/render/Screen.h"
#include "game/core/GameData.h"
#include "game/core/tables/ConfigTables.h"
#include "game/race/GameManager.h"
#include "game/scenes/GameScenes.h"
#include "game/screens/hub/UIManager.h"

namespace {

using namespace zandrove;

void BM_RevivePageShow(benchmark::State& state) {
    engine::World world;
    engine::Screen::SetDisplay({1080, 2340, 60}, 409.0f, {0, 0, 1080, 2250});
    LoadMainScene(world);
    for (int i = 0; i < 90; ++i) world.Step(1.0f / 60.0f);
    UIManager* hub = UIManager::Instance();
    GameData* data = GameData::Instance();
    if (!hub || !hub->ReviveUI || !data) {
        state.SkipWithError("no hub with its revive page");
        return;
    }
    hub->MainUI->SetActive(false);
    data->IsFirstRevive = 1;
    data->IsHasFirstJumpDead = true;
    hub->coinsAdditions = 120.0f;
    hub->diamondCollect = 2;
    hub->keyAdditions = 1;
    GameManager::instance.get()->deathQueue = {3, 2, 3, 1, 3};
    engine::Debug::SetEnabled(false);
    for (auto _ : state) {
        hub->ShowReviveUI();
        hub->ReviveUI->SetActive(false);
        hub->CancelInvoke("WaitingNOTHANKSBtn");
    }
    engine::Debug::SetEnabled(true);
}
BENCHMARK(BM_RevivePageShow)->Unit(benchmark::kMicrosecond);

}  // namespace
