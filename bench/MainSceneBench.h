#pragma once
// The real main scene on the packaged tables, loaded into a benchmark's world.

#include <memory>

#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "game/core/GameData.h"
#include "game/core/tables/ConfigTables.h"
#include "game/scenes/GameScenes.h"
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

}  // namespace zandrove
