#pragma once
// The real "MainScene" made by the game's own scene builder on a test world, with the track
// builder the bootstrap created; a test sets the level and builds its track as the race session
// does between races (ResetLevel, then Init). The tables are the packaged ones unless a test hands
// in its own copy (to play a downloaded table that does not make sense).

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/assets/MissingAssets.h"
#include "testing/TestWorld.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/core/tables/ConfigTables.h"
#include "game/race/LevelManager.h"
#include "game/race/TrackDump.h"
#include "game/scenes/GameScenes.h"

namespace zandrove::testing {

inline std::shared_ptr<const ConfigTables> PackagedRaceTables() {
    static const auto tables = std::make_shared<const ConfigTables>(ConfigTables::Load(TableLoader()));
    return tables;
}

// The packaged tables with some changed.
inline std::shared_ptr<const ConfigTables> ChangedTables(const std::function<void(ConfigTables&)>& change) {
    auto copy = std::make_shared<ConfigTables>(*PackagedRaceTables());
    change(*copy);
    return copy;
}

inline void SetBasics(ConfigTables& tables, std::string_view key, float value) {
    for (BasicsEntity& row : tables.Get<basics>().Entities)
        if (row.key == key) row.value = value;
}

class Track {
  public:
    // A new player: the first frame builds the tutorial's guide track.
    explicit Track(uint32_t seed = 12345, std::shared_ptr<const ConfigTables> tables = PackagedRaceTables())
        : Track(engine::TestWorldOptions{.seed = seed}, std::move(tables)) {}
    // On another phone (a test build's, say).
    explicit Track(engine::TestWorldOptions phone, std::shared_ptr<const ConfigTables> tables = PackagedRaceTables())
        : tw(std::move(phone)) {
        SceneOptions options;
        options.packagedTables = std::move(tables);
        GameScenes::Register(tw.world(), options);
        tw->scenes().LoadScene(GameScenes::kMainScene);
        tw.Step();
    }

    GameData& data() { return *GameData::Instance(); }
    GameConfig& config() { return *GameConfig::instance.get(); }
    LevelManager& lm() { return *LevelManager::instance.get(); }
    int missing() { return tw->Get<engine::MissingAssets>().Count(); }

    // The track of a level, as the race session builds it between races.
    LevelManager& Build(int level) {
        data().isNoviceGuide = 0;
        data().CurrentLevel = level;
        lm().ResetLevel();
        lm().Init(false);
        return lm();
    }
    std::string Dump() { return TrackDump::Full(lm()); }

    engine::TestWorld tw;
};

}  // namespace zandrove::testing
