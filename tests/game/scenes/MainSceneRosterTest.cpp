// Every component the game places in "MainScene", checked on the real scene as the start-up builds
// it. A subsystem that places a component adds its line to the roster.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/EventManager.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/core/ItemManager.h"
#include "game/liveops/QuestManager.h"
#include "game/liveops/StaminaSystem.h"
#include "game/liveops/TimeLimitedActivityManager.h"
#include "game/core/RefreshSystem.h"
#include "game/race/ArtEnvironmentController.h"
#include "game/race/CameraController.h"
#include "game/race/CurvedControl.h"
#include "game/race/FovController.h"
#include "game/race/Fps_Count.h"
#include "game/race/GameManager.h"
#include "game/race/GameSetting.h"
#include "game/race/GameSysManager.h"
#include "game/race/LevelManager.h"
#include "game/race/MaindirlightOnOrOff.h"
#include "game/race/SoundManager.h"
#include "game/race/SpeedEnergy.h"
#include "game/race/SpeedMeter.h"
#include "game/race/UIFlipRingController.h"
#include "game/race/addSpeed_Follow.h"
#include "game/rewards/LotterySystem.h"
#include "game/rewards/ScreenCapture.h"
#include "game/liveops/UserGuideNew.h"
#include "game/scenes/Loader.h"
#include "game/screens/hub/UIManager.h"
#include "game/screens/race/HudPopups.h"
#include "game/screens/race/UIGameController.h"
#include "game/services/AdjustExt.h"
#include "game/services/MorvaneSDK.h"
#include "game/services/SDKTool.h"
#include "game/settings_tools/DebugConfig.h"
#include "tests/game/scenes/StartupFixture.h"

namespace zandrove {
namespace {

// Compares the main scene, as the full start-up leaves it, with a table of the components expected
// there. Each row holds an object path, a component name for messages, a check for that
// component's type and whether the object should be active. The roster test resolves the rows one
// by one with FindPath, and reports a missing object, a missing component and a wrong visibility
// separately. A second test starts the same scene and checks that the daily refresh has run and
// that the inventory works.
struct Placed {
    const char* path;  // from a root: "Canvas/UIManager"
    const char* component;
    bool (*has)(engine::GameObject*);
    bool shown = true;  // false: placed hidden until the game shows it
};

// Turns a component type into a plain function of one signature, so that rows for unrelated types
// can sit in one array.
template <class T>
bool Has(engine::GameObject* object) {
    return object->GetComponent<T>() != nullptr;
}

// The type is written once and used both as the printed name and as the check, so the two cannot
// drift apart. `shown` keeps its default of true.
#define PLACED(path, T) \
    Placed { path, #T, &Has<T> }
#define PLACED_HIDDEN(path, T) \
    Placed { path, #T, &Has<T>, false }

// Paths must match the object names exactly, including endings such as "(Clone)" and " (1)". An
// object with several components has one row for each, and these rows must agree on whether it is
// shown. Children of a hidden object need the hidden form too, because the test looks at
// visibility through the whole hierarchy: everything below GameUI is hidden along with it.
const Placed kRoster[] = {
    PLACED("EventManager", EventManager),
    PLACED("GameData", GameData),
    PLACED("Loader", Completed::Loader),
    PLACED("GameManager(Clone)", GameManager),
    PLACED("GameManager(Clone)", GameConfig),
    PLACED("SoundManager(Clone)", SoundManager),
    PLACED("LevelManager(Clone)", LevelManager),
    PLACED("Main Camera", engine::Camera),
    PLACED("Main Camera", ArtEnvironmentController),
    PLACED("GameSetting", GameSetting),
    PLACED("GameSetting", MaindirlightOnOrOff),
    PLACED("GameSysManager", GameSysManager),
    PLACED("CurvedControl", CurvedControl),
    PLACED("ItemManager", ItemManager),
    PLACED("QuestManager", QuestManager),
    PLACED("StaminaSystem", StaminaSystem),
    PLACED("TimeLimitedActivityManager", TimeLimitedActivityManager),
    PLACED("RefreshSystem", RefreshSystem),
    PLACED("LotterySystem", LotterySystem),
    PLACED("SDKTool", SDKTool),
    PLACED("MorvaneSDK", MorvaneSDK),
    PLACED("AdjustExt", AdjustExt),
    PLACED("DebugConfig", DebugConfig),
    PLACED("Canvas/UIManager", UIManager),
    PLACED("Canvas/UIManager", HudPopups),
    PLACED("Main Camera", CameraController),
    PLACED("Main Camera", FovController),
    PLACED_HIDDEN("Canvas/UIManager/GameUI", UIGameController),
    PLACED_HIDDEN("Canvas/UIManager/GameUI/SpeedEnergy (1)", SpeedEnergy),
    PLACED_HIDDEN("Canvas/UIManager/GameUI/SpeedMeter", SpeedMeter),
    PLACED_HIDDEN("Canvas/UIManager/GameUI/FlipRing", UIFlipRingController),
    PLACED_HIDDEN("Canvas/UIManager/ScreenCapture", ScreenCapture),
    PLACED_HIDDEN("Canvas/UIManager/Fps_Count", Fps_Count),
    PLACED_HIDDEN("addSpeed", addSpeed_Follow),
    PLACED_HIDDEN("wind", addSpeed_Follow),
    PLACED_HIDDEN("Canvas/UIManager/GameUI/ShitImage", engine::Animator),
    PLACED_HIDDEN("Canvas/UIManager/GameUI/keys", engine::CanvasGroup),
    PLACED_HIDDEN("Canvas/UIManager/TutEnd", engine::CanvasGroup),
    PLACED("Canvas/UIManager/UserGuideNew(Clone)", UserGuideNew),
};

// Splits the path at its first slash: "Canvas/UIManager/GameUI" looks for a root named "Canvas"
// and then for "UIManager/GameUI" below it. Returns null when nothing matches.
engine::GameObject* FindPath(engine::World& world, std::string_view path) {
    const size_t slash = path.find('/');
    // Without a slash, `slash` is npos and substr takes the whole path as the root's name.
    const std::string_view rootName = path.substr(0, slash);
    for (engine::Transform* root : world.roots()) {
        if (root->gameObject()->name() != rootName) continue;
        if (slash == std::string_view::npos) return root->gameObject();
        // A root with the right name but without the child does not end the search, since another
        // root may share that name.
        if (engine::Transform* t = root->Find(path.substr(slash + 1))) return t->gameObject();
    }
    return nullptr;
}

TEST(MainSceneRoster, TheStartedMainSceneHoldsEveryComponentTheGamePlacesThere) {
    testing::Startup s;
    s.Launch();
    ASSERT_TRUE(s.RunToMainScene());
    // One more frame lets the components finish their first-frame work before the roster is read.
    s.Step();
    for (const Placed& p : kRoster) {
        engine::GameObject* object = FindPath(s.tw.world(), p.path);
        // Stops the test at the first missing object, because the checks below would use a null
        // pointer. The other two checks let the loop go on, so one run can list several wrong
        // rows.
        ASSERT_NE(object, nullptr) << p.path << " is missing";
        EXPECT_TRUE(p.has(object)) << p.path << " has no " << p.component;
        EXPECT_EQ(object->activeInHierarchy(), p.shown) << p.path;
    }
    // The services the rest of the game reaches through their instances.
    EXPECT_NE(ItemManager::instance.get().get(), nullptr);
    EXPECT_NE(RefreshSystem::Instance.get().get(), nullptr);
}

// In the real scene the day's refresh comes on the first frame of a new install, and an inventory
// call finds its manager and the player state.
TEST(MainSceneRoster, AFirstStartRefreshesTheDayAndTheInventoryReachesThePlayerState) {
    testing::Startup s;
    s.Launch();
    ASSERT_TRUE(s.RunToMainScene());
    s.Step();
    GameData* data = GameData::Instance();
    ASSERT_NE(data, nullptr);
    // MinValue stands for a day that was never refreshed, so any later time shows that the refresh
    // ran in this start.
    EXPECT_GT(data->LastDailyRefreshTime, engine::DateTime::MinValue());
    ItemManager* items = ItemManager::instance.get().get();
    ASSERT_NE(items, nullptr);
    // Adds two and then uses one, so the use below has stock to draw on. AddItem gives no result
    // here; the two calls after it show that the items arrived.
    items->AddItem(801, 2);  // magnets
    EXPECT_TRUE(items->isHaveItem(801));
    EXPECT_TRUE(items->UseItem(801, 1));
}

}  // namespace
}  // namespace zandrove
