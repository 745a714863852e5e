#pragma once
// A small, consistent set of tables for the player-state tests, and the main-scene order of creating
// the event hub and GameData in a test world.

#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/ui/LocalizationService.h"
#include "game/core/EventManager.h"
#include "game/core/GameData.h"
#include "game/core/tables/ConfigTables.h"
#include "platform/prefs/PlayerPrefs.h"

namespace zandrove::testing {

// Bikes 2 (the first bike level's) and 1, riders 11 and 12, marks 200 and 201, turbos 300 and 301,
// action 400, props 500 and 501. Levels 1..30: level 5 unlocks prop 500, level 12 prop 501, level 10
// and level 20 end level-progress runs. Passed levels grant 3 of their prop.
inline std::shared_ptr<const ConfigTables> FixtureTables() {
    auto tables = std::make_shared<ConfigTables>();
    auto addItem = [&](int id, const char* type, int order) {
        ItemEntity row;
        row.itemID = id;
        row.itemType = type;
        row.itemName = std::string(type) + std::to_string(id);
        row.order = order;
        row.isActive = 1;
        tables->Get<item>().Entities.push_back(row);
    };
    addItem(501, "inGame", 9);
    addItem(500, "inGame", 9);
    addItem(2, "bike", 1);
    addItem(1, "bike", 1);
    addItem(11, "rider", 2);
    addItem(12, "rider", 2);
    addItem(200, "mark", 3);
    addItem(201, "mark", 3);
    addItem(300, "turbo", 4);
    addItem(301, "turbo", 4);
    addItem(400, "action", 5);

    for (int level = 1; level <= 3; ++level) {
        bikeLevelEntity row;
        row.level = level;
        row.bikeID = level == 1 ? 2 : 1;
        tables->Get<bikeLevel>().Entities.push_back(row);
    }
    for (int id = 1; id <= 30; ++id) {
        LevelEntity row;
        row.id = id;
        row.mapID = (id - 1) / 10 + 1;
        if (id == 5) row.unlockItemID = 500;
        if (id == 12) row.unlockItemID = 501;
        if (id == 10) row.progressRewardSkinID = 201;
        if (id == 20) row.progressRewardSkinID = 301;
        tables->Get<Level>().Entities.push_back(row);
    }
    BasicsEntity grant;
    grant.id = 1;
    grant.key = "解锁道具赠送数量";
    grant.value = 3.0f;
    grant.ru_b = 7.0f;
    tables->Get<basics>().Entities.push_back(grant);
    BasicsEntity other;
    other.id = 60;
    other.key = "其他";
    other.value = 1.0f;
    tables->Get<basics>().Entities.push_back(other);
    return tables;
}

// Creates the event hub and then GameData, as the main scene does; GameData loads at once. The
// localisation is on the stored language, as the loading scene leaves it.
inline GameData* MakeGameData(engine::World& world,
                              std::shared_ptr<const ConfigTables> tables = FixtureTables()) {
    const std::string language = platform::PlayerPrefs::GetString("CurrentLanguage");
    if (engine::Localization::LanguageIndex(language) >= 0)
        world.Get<engine::LocalizationService>().terms().SetLanguage(language);
    if (!EventManager::Instance.get()) world.CreateGameObject("EventManager")->AddComponent<EventManager>();
    engine::GameObject* go = world.CreateGameObject("GameData");
    go->SetActive(false);
    auto* data = go->AddComponent<GameData>();
    data->packagedTables = std::move(tables);
    go->SetActive(true);
    return data;
}

}  // namespace zandrove::testing
