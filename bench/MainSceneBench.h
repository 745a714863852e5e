#pragma once
// The real main scene on the packaged tables, loaded into a benchmark's world.

#include <memory>

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/render/Screen.h"
#include "game/core/GameData.h"
#include "game/core/tables/ConfigTables.h"
#include "game/scenes/GameScenes.h"
#include "game/screens/hub/UIManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsStore.h"

namespace zandrove {

inline void LoadMainScene(engine::World& world) {
    SceneOptions options;
    options.packagedTables = std::make_shared<const ConfigTables>(ConfigTables::Load(TableLoader()));
    GameScenes::Register(world, options);
    world.scenes().LoadScene(GameScenes::kMainScene);
}

// A returning player's main scene (past the tutorial, on the current record format) on the default
// phone's display, in an in-memory store; `level` is the stored current level when above 0. Built,
// not stepped yet.
inline void LoadReturningPlayersMainScene(engine::World& world, std::shared_ptr<const ConfigTables> tables = nullptr,
                                          int level = 0) {
    engine::Screen::SetDisplay({1080, 2340, 60}, 409.0f, {0, 0, 1080, 2250});
    platform::PlayerPrefs::Attach(world, platform::PrefsStore::InMemory());
    platform::PlayerPrefs::SetInt("isNoviceGuide", 0);
    platform::PlayerPrefs::SetInt(std::string(GameData::kIsDeleteAllKey), 1);
    platform::PlayerPrefs::SetInt(std::string(GameData::kUserVersionNumberKey), 1);
    if (level > 0) platform::PlayerPrefs::SetInt("CurrentLevel", level);
    SceneOptions options;
    options.packagedTables = tables ? std::move(tables)
                                    : std::make_shared<const ConfigTables>(ConfigTables::Load(TableLoader()));
    GameScenes::Register(world, options);
    world.scenes().LoadScene(GameScenes::kMainScene);
}

// Heap allocations per frame over `frames` frames of the world as it stands (the log off).
inline double AllocationsPerFrame(engine::World& world, float dt, int frames) {
    engine::Debug::SetEnabled(false);
    const uint64_t before = bench::AllocationCount();
    for (int i = 0; i < frames; ++i) world.Step(dt);
    engine::Debug::SetEnabled(true);
    return frames > 0 ? static_cast<double>(bench::AllocationCount() - before) / frames : 0.0;
}

// One frame per iteration, the log off; the heap allocations per frame go to "allocs_per_frame".
inline void StepFramesCountingAllocations(benchmark::State& state, engine::World& world, float dt) {
    engine::Debug::SetEnabled(false);
    const uint64_t before = bench::AllocationCount();
    int64_t frames = 0;
    for (auto _ : state) {
        world.Step(dt);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        frames ? static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames) : 0.0;
    engine::Debug::SetEnabled(true);
}

// The main scene on a tall phone with a notch, stepped 1.5 s until the menu has settled; null
// without a hub and its player state.
inline UIManager* SettledMainScene(engine::World& world) {
    engine::Screen::SetDisplay({1080, 2340, 60}, 409.0f, {0, 0, 1080, 2250});
    LoadMainScene(world);
    for (int i = 0; i < 90; ++i) world.Step(1.0f / 60.0f);
    UIManager* hub = UIManager::Instance();
    return hub && GameData::Instance() ? hub : nullptr;
}

}  // namespace zandrove
