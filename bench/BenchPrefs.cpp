/*
 * Times the preferences store in three uses: saving many changed keys, reading single values, and
 * opening a filled store. The save and open cases work on a real folder through TempStore, while
 * the read cases use an in-memory store. Keys are built before the timed loops, so string building
 * for them is not measured.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/log/Debug.h"
#include "platform/prefs/PrefsStore.h"

namespace {

namespace fs = std::filesystem;

// A store in a temporary folder that is removed again afterwards.
struct TempStore {
    // mkdtemp replaces the X characters in place, so it needs the string's own writable buffer,
    // and pattern then holds the real folder name.
    TempStore() {
        std::string pattern = (fs::temp_directory_path() / "zandrove-bench-prefs-XXXXXX").string();
        if (::mkdtemp(pattern.data())) folder = pattern;
        store = platform::PrefsStore::OpenFile(folder);
    }
    // The store is closed before its folder is deleted; left to member destruction, it would still
    // be open during remove_all. The error_code overload reports a failed removal without throwing
    // out of the destructor.
    ~TempStore() {
        store.reset();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    fs::path folder;
    std::unique_ptr<platform::PrefsStore> store;
};

// Yields names such as PlayerState.item0IdStr. BM_PrefsOpen500Keys looks up item1 by its literal
// name, so the pattern must change in both places.
std::vector<std::string> MakeKeys(int count) {
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i) keys.push_back("PlayerState.item" + std::to_string(i) + "IdStr");
    return keys;
}

// The cost of a save on pause: 300 changed keys in one synced transaction (aim: at most 3 ms).
void BM_PrefsSave300ChangedKeys(benchmark::State& state) {
    TempStore temp;
    const std::vector<std::string> keys = MakeKeys(300);
    int round = 0;
    for (auto _ : state) {
        // A new round number gives each key a value different from the last save; round 2 writes
        // 2, 1.0 or "1,2,3,2,". With constant values, later saves would have no changed keys to
        // measure.
        ++round;
        for (size_t i = 0; i < keys.size(); ++i) {
            if (i % 3 == 0)
                temp.store->SetInt(keys[i], round);
            else if (i % 3 == 1)
                temp.store->SetFloat(keys[i], static_cast<float>(round) * 0.5f);
            else
                temp.store->SetString(keys[i], "1,2,3," + std::to_string(round) + ",");
        }
        if (!temp.store->Save()) state.SkipWithError("save failed");
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(keys.size()));
}
BENCHMARK(BM_PrefsSave300ChangedKeys)->Unit(benchmark::kMillisecond);

// Game code reads stored values freely; a read is a map lookup.
void BM_PrefsGetInt(benchmark::State& state) {
    auto store = platform::PrefsStore::InMemory();
    const std::vector<std::string> keys = MakeKeys(500);
    for (size_t i = 0; i < keys.size(); ++i) store->SetInt(keys[i], static_cast<int>(i));
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->GetInt(keys[i]));
        // Walks the keys in turn and wraps from 499 to 0, so the reads are not all of one key.
        i = (i + 1) % keys.size();
    }
}
BENCHMARK(BM_PrefsGetInt);

void BM_PrefsGetStringLiteralKey(benchmark::State& state) {
    auto store = platform::PrefsStore::InMemory();
    for (const std::string& key : MakeKeys(500)) store->SetString(key, "a,b,c,");
    store->SetString("最小版本号", "1.0.3");
    // The literal is passed on each read, so any conversion to the key type counts in the time.
    for (auto _ : state) benchmark::DoNotOptimize(store->GetString("最小版本号"));
}
BENCHMARK(BM_PrefsGetStringLiteralKey);

// Start-up: open, check and load a store of 500 keys.
void BM_PrefsOpen500Keys(benchmark::State& state) {
    TempStore temp;
    for (const std::string& key : MakeKeys(500)) temp.store->SetString(key, std::string(40, 'v'));
    // Saved and closed before timing, so the loop opens a finished store from the folder. Each
    // iteration's store is also destroyed inside the loop, which puts closing in the measured
    // time.
    temp.store->Save();
    temp.store.reset();
    for (auto _ : state) {
        auto store = platform::PrefsStore::OpenFile(temp.folder);
        benchmark::DoNotOptimize(store->HasKey("PlayerState.item1IdStr"));
    }
}
BENCHMARK(BM_PrefsOpen500Keys)->Unit(benchmark::kMillisecond);

}  // namespace
