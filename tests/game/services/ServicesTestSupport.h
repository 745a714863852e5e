#pragma once
// A main scene reduced to what the analytics read: the player state (as loaded, without its
// load), the race session with its record, the event hub and the tuning record; the platform is
// the simulated phone of the default device profile.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/core/EventManager.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/race/GameManager.h"
#include "game/services/AdjustExt.h"
#include "game/services/AnalyticsLog.h"
#include "game/services/MorvaneSDK.h"
#include "game/services/SDKTool.h"
#include "platform/sdk/Attribution.h"
#include "testing/TestWorld.h"

namespace zandrove::testing {

class ServicesTest : public ::testing::Test {
  protected:
    engine::TestWorld tw;

    AnalyticsLog& log() { return tw->Get<AnalyticsLog>(); }

    // The player state with its defaults, bound as GameData's instance without running its load.
    GameData& Data() { return BoundAsleep<GameData>("GameData", GameData::m_Instance); }
    // The tuning record with its defaults, bound as GameConfig's instance without reading tables.
    GameConfig& Config() { return BoundAsleep<GameConfig>("GameConfig", GameConfig::instance); }

    GameManager& Session() {
        if (GameManager* m = GameManager::instance.get().get()) return *m;
        return *tw->CreateGameObject("GameManager")->AddComponent<GameManager>();
    }

    EventManager& Hub() {
        if (EventManager* e = EventManager::Instance.get().get()) return *e;
        return *tw->CreateGameObject("EventManager")->AddComponent<EventManager>();
    }

    MorvaneSDK& Sdk() {
        if (MorvaneSDK* s = MorvaneSDK::Instance.get().get()) return *s;
        return *tw->CreateGameObject("MorvaneSDK")->AddComponent<MorvaneSDK>();
    }

    // The attribution SDK started as the main scene's set-up starts it (it drops events before).
    void StartAttribution() {
        if (!platform::sdk::Attribution::Current().IsStarted())
            platform::sdk::Attribution::Current().Start(AdjustExt::BuildConfig(false));
    }

    SDKTool& Tool() {
        if (SDKTool* t = SDKTool::Instance.get().get()) return *t;
        return *tw->CreateGameObject("SDKTool")->AddComponent<SDKTool>();
    }

    // A component on an inactive object (so it never wakes) made the instance; the instance when
    // there is one.
    template <class T>
    T& BoundAsleep(const char* name, engine::WorldStatic<engine::Ref<T>>& instance) {
        if (T* t = instance.get().get()) return *t;
        engine::GameObject* go = tw->CreateGameObject(name);
        go->SetActive(false);
        T* t = go->AddComponent<T>();
        instance = t;
        return *t;
    }

    // The newest operations-data record of an action type; fails the test when there is none.
    const DcData& LastDc(std::string_view acType) {
        const OperationsDataRecord* r = log().LastOperationsData(acType);
        if (!r) {
            ADD_FAILURE() << "no operations-data record of type " << acType;
            static const DcData empty;
            return empty;
        }
        return r->data;
    }

    // Tokens of the attribution events sent so far, in order.
    std::vector<std::string> SentTokens() {
        std::vector<std::string> out;
        for (const AttributionRecord* r : log().AttributionEvents()) out.push_back(r->token);
        return out;
    }
};

inline std::string ValueOf(const DcData& data, std::string_view key) {
    const std::string* v = data.Find(key);
    return v ? *v : "<absent>";
}

}  // namespace zandrove::testing
