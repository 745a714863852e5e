#pragma once
// The main scene as the game's builder makes it, on a simulated phone of a chosen channel, with
// the helpers the ad-road tests share: a rewarded request whose callback records every run, the
// LookAD count, the operations-data steps of the rewarded session and the overlay on screen.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/MissingAssets.h"
#include "game/core/EventManager.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/scenes/GameScenes.h"
#include "game/screens/hub/UIManager.h"
#include "game/screens/hub/UITouchMask.h"
#include "game/services/AdSettings.h"
#include "game/services/AnalyticsLog.h"
#include "game/services/AnalyticsSettings.h"
#include "game/services/LoadingAdMessageManage.h"
#include "game/services/MorvaneSDK.h"
#include "game/services/SDKTool.h"
#include "platform/device/SimulatedDevice.h"
#include "platform/java/SimulatedJava.h"
#include "platform/sdk/SimulatedAdMediation.h"
#include "platform/sdk/SimulatedVideoAdNetwork.h"
#include "testing/TestWorld.h"
#include "tests/game/scenes/StartupFixture.h"

namespace zandrove::testing {

// Every run of one request's callback, with the game time of each.
struct CallbackRuns {
    std::vector<bool> values;
    std::vector<double> times;
    int count() const { return static_cast<int>(values.size()); }
};

class AdRoad {
  public:
    static constexpr const char* kMaker = "morvane";
    static constexpr const char* kOther = "aos_gp";

    // `before` sets up the phone before the scene opens (the first rewarded load starts at once).
    explicit AdRoad(std::string channel = kMaker, const std::function<void(AdRoad&)>& before = {}) {
        phone().build.channel = std::move(channel);
        if (before) before(*this);
        SceneOptions options;
        options.packagedTables = PackagedTables();
        GameScenes::Register(tw.world(), options);
        tw->scenes().LoadScene(GameScenes::kMainScene);
        probe = tw->CreateGameObject("AdRoadProbe");
        Hub().LookAD.AddListener(probe, [this] { ++lookAd; });
        tw.Step();
    }

    // Every ad-road test ends with nothing missing and, once the menu's own entrance is over,
    // input free (an error line fails it too).
    ~AdRoad() {
        EXPECT_EQ(tw->Get<engine::MissingAssets>().Count(), 0);
        EXPECT_TRUE(tw.RunUntil([] { return UITouchMask::maskCount.get() == 0; }, 2.0f)) << "input still locked";
    }

    platform::DeviceProfile& phone() { return platform::SimulatedDevice::Of(tw.world()).mutableProfile(); }
    platform::sdk::SimulatedAdMediation& sdk() { return platform::sdk::SimulatedAdMediation::Of(tw.world()); }
    platform::java::SimulatedJava& java() { return platform::java::SimulatedJava::Of(tw.world()); }
    platform::sdk::SimulatedVideoAdNetwork& network() {
        return platform::sdk::SimulatedVideoAdNetwork::Of(tw.world());
    }
    AnalyticsLog& log() { return tw->Get<AnalyticsLog>(); }
    GameData& Data() { return *GameData::Instance(); }
    GameConfig& Config() { return *GameConfig::instance.get(); }
    EventManager& Hub() { return *EventManager::Instance.get(); }
    SDKTool& Tool() { return *SDKTool::Instance.get(); }
    MorvaneSDK& Morvane() { return *MorvaneSDK::Instance.get(); }
    UIManager& Ui() { return *UIManager::m_Instance.get(); }
    double Now() { return tw->time().time; }

    // A rewarded request as an ad button makes it; the runs of its callback.
    std::shared_ptr<CallbackRuns> Request(std::string_view label = "revive") {
        auto runs = std::make_shared<CallbackRuns>();
        engine::World* world = &tw.world();
        SDKTool::rewardVideo(label, [runs, world](bool value) {
            runs->values.push_back(value);
            runs->times.push_back(world->time().time);
        });
        return runs;
    }

    // The rewarded session's steps sent so far ("ad_start", "ad_close", "get_reward"), in order.
    std::vector<std::string> RewardedSteps() {
        std::vector<std::string> out;
        for (const OperationsDataRecord* r : log().OperationsData()) {
            const std::string* category = r->data.Find("category");
            const std::string* sub = r->data.Find("sub_category");
            const std::string* type = r->data.Find("ad_type");
            if (category && *category == "app_action" && sub && type && *type == "reward_video")
                out.push_back(*sub);
        }
        return out;
    }
    // The SDK events of a kind of ad ("sdk_load", "sdk_close" ...), in order.
    std::vector<std::string> SdkEvents(std::string_view adType) {
        std::vector<std::string> out;
        for (const OperationsDataRecord* r : log().OperationsData("ad_monetization_show")) {
            const std::string* category = r->data.Find("category");
            const std::string* type = r->data.Find("ad_type");
            if (category && *category == "ad_load" && type && *type == adType)
                out.push_back(*r->data.Find("sub_category"));
        }
        return out;
    }
    // Loads of the rewarded placement asked of the SDK.
    int RewardedLoads() {
        int n = 0;
        for (const platform::CallRecord* c : sdk().calls().Find("Load"))
            n += !c->args.empty() && c->args[0] == AdSettings::Get().rewardedPlacementId;
        return n;
    }
    int AdCompleteEvents() { return log().AttributionCount(AnalyticsSettings::Get().adCompleteToken); }

    int Overlays() { return static_cast<int>(tw->FindObjectsOfType<LoadingAdMessageManage>().size()); }

    // Steps until the rewarded video is ready (about a second after the first frame).
    bool RunUntilRewardedReady() {
        return tw.RunUntil([this] { return Morvane().isReadyValue; }, 5.0f);
    }

    // On disk, so that a test can kill the app and see what was stored at once.
    engine::TestWorld tw{engine::TestWorldOptions{.persistentPrefs = true}};
    int lookAd = 0;
    // The owner of the test's listeners on the hub.
    engine::GameObject* probe = nullptr;
};

}  // namespace zandrove::testing
