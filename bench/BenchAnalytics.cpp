// Analytics calls come in bursts around every ad and every purchase (a click sends a named event,
// an operations-data record and an attribution event at once). Aims: one operations-data record
// built and recorded at most 20 us, one trace line written at most 20 us. A race's frame-rate
// report (a kept record, sent in the middle of a race) takes no new storage in a warm log.

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "game/core/GameData.h"
#include "game/race/GameManager.h"
#include "game/screens/hub/UIManager.h"
#include "game/services/AnalyticsLog.h"
#include "game/services/FEventSDK.h"
#include "game/services/MorvaneSDK.h"

namespace {

using namespace zandrove;

struct Scene {
    engine::World world;
    MorvaneSDK* sdk = nullptr;
    // Quiet: the attribution SDK is not started here and says so for every event.
    Scene() {
        engine::Debug::SetEnabled(false);
        engine::GameObject* go = world.CreateGameObject("GameData");
        go->SetActive(false);
        GameData::m_Instance = go->AddComponent<GameData>();
        sdk = world.CreateGameObject("MorvaneSDK")->AddComponent<MorvaneSDK>();
    }
    ~Scene() { engine::Debug::SetEnabled(true); }
};

void BM_CurrencyRecord(benchmark::State& state) {
    Scene scene;
    AnalyticsLog& log = scene.world.Get<AnalyticsLog>();
    for (auto _ : state) {
        scene.sdk->currencyConsumeEvent("商店", "开局前_道具购买", "diamond", "2001", "Magnet", "道具", "1",
                                        "20", "20");
        if (log.size() > 4096) log.Clear();
    }
}
BENCHMARK(BM_CurrencyRecord);

void BM_NamedEventRecord(benchmark::State& state) {
    Scene scene;
    AnalyticsLog& log = scene.world.Get<AnalyticsLog>();
    for (auto _ : state) {
        FEventSDK::LogADCompletedEvent("doubleCoins", "result");
        if (log.size() > 4096) log.Clear();
    }
}
BENCHMARK(BM_NamedEventRecord);

void BM_FrameRateReport(benchmark::State& state) {
    Scene scene;
    AnalyticsLog& log = scene.world.Get<AnalyticsLog>();
    const EventProperties report{{"id", std::string("1234.56789012345678")},
                                 {"num", 2},
                                 {"level", 13},
                                 {"avgFps", 60},
                                 {"minFps", 58}};
    FEventSDK::LogEvent("fps", report);  // the first use fixes the registered day
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = bench::AllocationCount();
        FEventSDK::LogEvent("fps", report);
        allocations += bench::AllocationCount() - before;
        // Within the log's stock, and a cleared log keeps its room.
        if (log.size() >= 2000) log.Clear();
    }
    state.counters["allocs/report"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FrameRateReport);

void BM_TraceLine(benchmark::State& state) {
    Scene scene;
    scene.sdk->AdButtonClick("结算", "三倍领取", "金币", "金币", "300");
    const AnalyticsLogLine& line = scene.world.Get<AnalyticsLog>().lines().front();
    for (auto _ : state) benchmark::DoNotOptimize(AnalyticsLog::ToJsonLine(line));
}
BENCHMARK(BM_TraceLine);

// The three records of one race end, on a record as a declined race with an ad revive leaves it.
void BM_StageEndAnalytics(benchmark::State& state) {
    Scene scene;
    GameManager* session = scene.world.CreateGameObject("GameManager")->AddComponent<GameManager>();
    engine::GameObject* hubObject = scene.world.CreateGameObject("UIManager");
    hubObject->SetActive(false);
    UIManager* hub = hubObject->AddComponent<UIManager>();
    CompetitionRecord& record = *session->CompeRecord;
    record.clickNoThank = true;
    record.stage_result = 3;
    record.video_cnt = 1;
    record.video_name = "复活按钮=1_";
    record.playid = "17672256003f6c2a9e8b7d4c1e0a5f9b2d6e8c4a17";
    AnalyticsLog& log = scene.world.Get<AnalyticsLog>();
    for (auto _ : state) {
        hub->LogMapInfo();
        hub->LogMapInfoElemennt();
        hub->LogLevelClearInfo();
        if (log.size() > 4096) log.Clear();
    }
}
BENCHMARK(BM_StageEndAnalytics)->Unit(benchmark::kMicrosecond);

}  // namespace
