// "MainScene": the event hub, the player state and the bootstrap, in that order, and what the
// bootstrap makes of the tables the start-up chose.

#include <gtest/gtest.h>

#include "game/core/EventManager.h"
#include "game/race/GameManager.h"
#include "game/scenes/Loader.h"
#include "game/services/FSystemSetting.h"
#include "game/services/MorvaneSDK.h"
#include "game/services/SDKTool.h"
#include "game/settings_tools/DebugConfig.h"
#include "platform/sdk/SimulatedAttribution.h"
#include "tests/game/scenes/StartupFixture.h"

namespace zandrove {
namespace {

using testing::BasicsArchive;
using testing::Startup;
using testing::TablesMarker;

// Checks what loading the main scene creates and in which order, which tables its tuning record
// comes from, and what happens when a GameManager already exists or the scene is loaded twice.
// Most tests run the whole start-up through Startup and then look at the scene roots and the
// static instances. One works on a bare TestWorld instead, because it needs a GameManager in place
// before the main scene loads. The last test builds DebugConfig objects alone, without any scene.
TEST(MainScene, TheHubThePlayerStateAndTheBootstrapComeInThisOrder) {
    Startup s;
    s.Launch();
    ASSERT_TRUE(s.RunToMainScene());
    std::vector<std::string> roots;
    for (engine::Transform* t : s.tw->roots()) roots.push_back(std::string(t->gameObject()->name()));
    // Guards the three indexed reads below. Further roots may follow, and only the first three
    // places are fixed.
    ASSERT_GE(roots.size(), 4u);
    EXPECT_EQ(roots[0], "EventManager");
    EXPECT_EQ(roots[1], "GameData");
    EXPECT_EQ(roots[2], "Loader");
    EXPECT_NE(EventManager::Instance.get().get(), nullptr);
    // The loading scene is gone; its statics stay.
    EXPECT_EQ(s.loading(), nullptr);
    EXPECT_FALSE(LoadingManager::userId.get().empty());
}

TEST(MainScene, TheBootstrapMakesTheGameManagerWithATuningRecordOfTheAcceptedTables) {
    Startup s;
    platform::PlayerPrefs::SetString("abTest", "en-a");
    // The stored group "en-a" leads to this path. The archive's first number is its minimum
    // version, which this build meets, and the second is the marker 42 that must turn up in the
    // tuning record and in the tables.
    s.server.Serve("/aos_mv_gp/en/a/tablebundle", BasicsArchive(12.0f, 42.0f));
    s.Launch();
    ASSERT_TRUE(s.RunToMainScene());
    GameManager* manager = GameManager::instance.get().get();
    ASSERT_NE(manager, nullptr);
    GameConfig* config = manager->gameObject()->GetComponent<GameConfig>();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(GameConfig::instance.get().get(), config);
    EXPECT_EQ(config->当前配置标识值, 42.0f);
    EXPECT_EQ(TablesMarker(), 42.0f);
    EXPECT_NE(FSystemSetting::GetGraphicLevel(), EGraphicLevel::INVALID);
}

TEST(MainScene, WithAGameManagerAliveTheBootstrapOnlyComputesTheTier) {
    engine::TestWorld tw;
    SceneOptions options;
    options.packagedTables = testing::PackagedTables();
    GameScenes::Register(tw.world(), options);
    engine::GameObject* kept = tw->CreateGameObject("GameManager");
    kept->AddComponent<GameManager>();
    // Without this the scene load would destroy the object, and the bootstrap would find no
    // GameManager alive and make its own.
    tw->DontDestroyOnLoad(kept);
    tw->scenes().LoadScene(GameScenes::kMainScene);
    EXPECT_EQ(tw->FindObjectsOfType<GameManager>().size(), 1u);
    EXPECT_EQ(GameManager::instance.get().get(), kept->GetComponent<GameManager>());
    // The kept object was given no GameConfig, so an empty instance shows that the bootstrap did
    // not create its usual GameManager with the config on it.
    EXPECT_EQ(GameConfig::instance.get().get(), nullptr);
    EXPECT_NE(FSystemSetting::GetGraphicLevel(), EGraphicLevel::INVALID);
}

TEST(MainScene, ThePlatformServicesArePlacedOnceAndASecondLoadKeepsOneSdkTool) {
    Startup s;
    s.Launch();
    ASSERT_TRUE(s.RunToMainScene());
    s.Step();
    auto count = [&](const char* name) {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise. Only root objects are counted.
        for (engine::Transform* t : s.tw->roots()) n += t->gameObject()->name() == name;
        return n;
    };
    for (const char* name : {"SDKTool", "MorvaneSDK", "AdjustExt"}) EXPECT_EQ(count(name), 1) << name;
    EXPECT_TRUE(platform::sdk::SimulatedAttribution::Of(s.tw.world()).IsStarted());
    SDKTool* tool = SDKTool::Instance.get().get();
    ASSERT_NE(tool, nullptr);
    // The Java side's answers find their object.
    EXPECT_TRUE(s.tw->SendMessage("SDKTool", "RewardedVideoAvailabilityChangedEvent", std::string("false")));
    EXPECT_FALSE(tool->IsRewardedVideoAvailable);

    // Loading the scene again would place the services a second time. The first SDKTool must
    // survive as the very same object, because the messages sent by name have to keep reaching it.
    s.tw->scenes().LoadScene(GameScenes::kMainScene);
    // Leaves the duplicates two frames to go away before the objects are counted.
    s.Step(2);
    EXPECT_EQ(s.tw->FindObjectsOfType<SDKTool>().size(), 1u);
    EXPECT_EQ(SDKTool::Instance.get().get(), tool);
    EXPECT_EQ(count("MorvaneSDK"), 1);
    EXPECT_NE(MorvaneSDK::Instance.get().get(), nullptr);
}

TEST(DebugSwitches, TheMasterSwitchClearsEveryOtherSwitchOnCreation) {
    engine::TestWorld tw;
    // The object stays inactive while the switches are set, so the component's creation step runs
    // at SetActive(true) and sees them. On an active object it would run inside AddComponent,
    // before there was anything to clear.
    auto make = [&](bool closeDebug) {
        engine::GameObject* go = tw->CreateGameObject("DebugConfig");
        go->SetActive(false);
        auto* config = go->AddComponent<DebugConfig>();
        config->CloseDebug = closeDebug;
        config->QuickEnd = true;
        config->MustJump = true;
        config->玩家三倍速 = true;
        config->无视条件必定自动弹窗 = true;
        config->AtLeastFlyRotationTimes = 3;
        go->SetActive(true);
        return config;
    };
    DebugConfig* cleared = make(true);
    EXPECT_FALSE(cleared->QuickEnd);
    EXPECT_FALSE(cleared->MustJump);
    EXPECT_FALSE(cleared->玩家三倍速);
    EXPECT_FALSE(cleared->无视条件必定自动弹窗);
    EXPECT_EQ(cleared->AtLeastFlyRotationTimes, 0);
    EXPECT_EQ(DebugConfig::instance.get().get(), cleared);

    // Clearing depends on the object's own CloseDebug: this second config keeps its values
    // although the instance is still the cleared one.
    DebugConfig* kept = make(false);
    EXPECT_TRUE(kept->QuickEnd);
    EXPECT_EQ(kept->AtLeastFlyRotationTimes, 3);
    EXPECT_EQ(DebugConfig::instance.get().get(), cleared);  // the first one stays the instance
}

}  // namespace
}  // namespace zandrove
