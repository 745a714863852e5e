#pragma once
// A main scene reduced to the inventory: the event hub, the player state (bound as the instance
// without its load, so each test lays out its own tables), the tuning record with its defaults and
// the ItemManager. Analytics land in the world's AnalyticsLog.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/core/EventManager.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/core/ItemManager.h"
#include "game/services/AnalyticsLog.h"
#include "testing/TestWorld.h"

namespace zandrove::testing {

class InventoryTest : public ::testing::Test {
  protected:
    engine::TestWorld tw;
    EventManager* hub = nullptr;
    GameData* data = nullptr;
    GameConfig* config = nullptr;
    ItemManager* items = nullptr;

    InventoryTest() {
        hub = tw->CreateGameObject("EventManager")->AddComponent<EventManager>();
        data = &Asleep<GameData>("GameData", GameData::m_Instance);
        config = &Asleep<GameConfig>("GameConfig", GameConfig::instance);
        items = tw->CreateGameObject("ItemManager")->AddComponent<ItemManager>();
    }

    AnalyticsLog& log() { return tw->Get<AnalyticsLog>(); }

    ItemEntity& AddItem(int id, const std::string& type, int isActive = 1, const std::string& name = {}) {
        ItemEntity row;
        row.itemID = id;
        row.itemType = type;
        row.itemName = name.empty() ? type + std::to_string(id) : name;
        row.itemModel = "model" + std::to_string(id);
        row.isActive = isActive;
        data->ItemDataBase.Entities.push_back(row);
        return data->ItemDataBase.Entities.back();
    }

    // The user properties reported under `name`, in order.
    std::vector<AnalyticsValue> UserProperty(std::string_view name) {
        std::vector<AnalyticsValue> out;
        for (const UserPropertyRecord* r : log().UserProperties())
            if (const AnalyticsValue* v = r->properties.Find(name)) out.push_back(*v);
        return out;
    }

    // A component on an inactive object (so it never wakes) made the instance.
    template <class T>
    T& Asleep(const char* name, engine::WorldStatic<engine::Ref<T>>& instance) {
        engine::GameObject* go = tw->CreateGameObject(name);
        go->SetActive(false);
        T* t = go->AddComponent<T>();
        instance = t;
        return *t;
    }
};

}  // namespace zandrove::testing
