// The player-state save and load. Aims: setting the keys of one periodic save at most 50 us, the
// flush that follows at most 3 ms, the whole load of a long-time player's record at most 5 ms.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "game/core/GameData.h"
#include "game/core/GameDataFields.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsStore.h"
#include "tests/game/core/GameDataTestSupport.h"

namespace {

namespace fs = std::filesystem;
using namespace zandrove;

// A player of many months: a long owned list, full battle-pass and progress maps.
void MakeLongTimePlayer(GameData& data) {
    data.isNoviceGuide = 0;
    data.HaveSkinList = {2, 11, 200, 300, 400};
    for (int i = 5; i < 150; ++i) data.HaveSkinList.push_back(1000 + i);
    for (int i = 0; i < 20; ++i) data.HaveCarports.Set(500 + i, i * 3);
    for (int i = 0; i < 100; ++i) data.SkinProgressDictionary.Set(2000 + i, i % 7);
    for (int i = 0; i < 50; ++i) data.FASkinProgressDictionary.Set(3000 + i, i);
    for (int i = 0; i < 30; ++i) data.SuitActivityPD.Set(4000 + i, i);
    for (int i = 0; i < 50; ++i) data.RefitProgressDictionary.Set(5000 + i, i % 4);
    for (int i = 1; i <= 100; ++i) {
        data.BattlePassNormalAwardState.Set(i, 1);
        data.BattlePassSuperAwardState.Set(i, 1);
    }
    for (int i = 0; i < 40; ++i) data.UsedSuitID.push_back(100 + i);
    data.PlayerName = "新玩家";
    data.CurrentLanguage = "EN";
}

struct Session {
    explicit Session(std::unique_ptr<platform::PrefsStore> store) {
        engine::Debug::SetEnabled(false);
        platform::PlayerPrefs::Attach(world, std::move(store));
        data = zandrove::testing::MakeGameData(world);
        MakeLongTimePlayer(*data);
        for (const StoredField& field : GameDataFields::All()) field.Write(*data);
        platform::PlayerPrefs::Save();
    }
    ~Session() { engine::Debug::SetEnabled(true); }
    engine::World world;
    GameData* data = nullptr;
};

struct TempFolder {
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "zandrove-bench-gamedata-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

// The keys of one periodic save, into a store in memory (its flush costs nothing).
void BM_GameDataSaveDataSetKeys(benchmark::State& state) {
    Session session(platform::PrefsStore::InMemory());
    for (auto _ : state) {
        ++session.data->coins;
        ++session.data->HaveCarports[500];
        session.data->SaveData();
    }
}
BENCHMARK(BM_GameDataSaveDataSetKeys)->Unit(benchmark::kMicrosecond);

// The flush after a save: the changed keys of one save to the file, in one synced transaction.
void BM_GameDataSaveFlush(benchmark::State& state) {
    TempFolder folder;
    Session session(platform::PrefsStore::OpenFile(folder.path));
    for (auto _ : state) {
        state.PauseTiming();
        ++session.data->coins;
        ++session.data->HaveCarports[500];
        session.data->lastOverTime = std::to_string(session.world.clock().LocalTicks() + state.iterations());
        for (const StoredField& field : GameDataFields::All())
            if (field.periodicSave) field.Write(*session.data);
        state.ResumeTiming();
        if (!platform::PlayerPrefs::Save()) state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_GameDataSaveFlush)->Unit(benchmark::kMillisecond);

// The whole load of a long-time player's record: tables, migrations check, every key.
void BM_GameDataLoadLongTimePlayer(benchmark::State& state) {
    Session session(platform::PrefsStore::InMemory());
    auto tables = zandrove::testing::FixtureTables();
    for (auto _ : state) {
        GameData* data = zandrove::testing::MakeGameData(session.world, tables);
        benchmark::DoNotOptimize(data->HaveSkinList.data());
        state.PauseTiming();
        session.world.DestroyImmediate(data->gameObject());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GameDataLoadLongTimePlayer)->Unit(benchmark::kMicrosecond);

}  // namespace
