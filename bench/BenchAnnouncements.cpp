// Opening the server announcements popup on the real main menu: the due list, the page made from
// its template and its first frame (an announcement with three rewards); at most 2 ms.

#include <benchmark/benchmark.h>

#include "bench/MainSceneBench.h"
#include "engine/assets/Templates.h"
#include "engine/core/World.h"
#include "game/core/LoadingManager.h"
#include "game/liveops/DynamicAnnouncementUI.h"
#include "game/screens/hub/UIManager.h"

namespace {

using namespace zandrove;

AnnouncementEntity ThreeRewards() {
    AnnouncementEntity e;
    e.announceId = 1;
    e.announceType = "once";
    e.startTime = "0";
    e.endTime = "4102444800";
    e.highestVersion = 1000;
    e.announceTextEN = "Welcome";
    e.rewardId1 = 1000;
    e.rewardCount1 = 500;
    e.rewardId2 = 1001;
    e.rewardCount2 = 10;
    e.rewardId3 = 1000;
    e.rewardCount3 = 5;
    return e;
}

void BM_AnnouncementPopupOpen(benchmark::State& state) {
    engine::World world;
    LoadMainScene(world);
    world.Step(1.0f / 60.0f);
    UIManager* hub = UIManager::Instance();
    if (!hub) {
        state.SkipWithError("the main scene has no hub");
        return;
    }
    LoadingManager::announcements = std::vector<AnnouncementEntity>{ThreeRewards()};
    const engine::Template page = DynamicAnnouncementUI::Template();
    for (auto _ : state) {
        hub->isOpenAnnouncementPage();
        engine::GameObject* made = engine::Instantiate(page, hub->transform());
        made->GetComponent<DynamicAnnouncementUI>()->Start();
        world.DestroyImmediate(made);
    }
}
BENCHMARK(BM_AnnouncementPopupOpen)->Unit(benchmark::kMicrosecond);

}  // namespace
