// The main scene's objects around the track: the gates of level-gated features, the vibration
// default, each map's look on the main camera, the rider's blob shadow and the effects that hide
// themselves after a while.

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "game/race/ArtEnvironmentController.h"
#include "game/race/Destroy.h"
#include "game/race/FollowShadow.h"
#include "game/race/GameSetting.h"
#include "game/race/GameSysManager.h"
#include "game/services/AnalyticsLog.h"
#include "game/services/FSystemSetting.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/game/race/TrackFixture.h"

namespace zandrove {
namespace {

using testing::ChangedTables;
using testing::SetBasics;
using testing::Track;

// Adds one for each logged event named "unlockSystem". It counts everything since the log was last
// cleared, so a caller must clear the log first to get the events of its own calls.
int UnlockEvents() {
    int n = 0;
    for (const NamedEventRecord* e : AnalyticsLog::Current()->All<NamedEventRecord>())
        n += e->eventName == "unlockSystem";
    return n;
}

// The level is written into the player's data before the gate is asked. The events field is what
// one call should log, and it is separate from open: a gate may report while still closed, or open
// without reporting.
struct GateCase {
    const char* feature;
    GameStage stage;
    int level;
    bool open;
    int events;
};

class TrackGates : public ::testing::TestWithParam<GateCase> {};

TEST_P(TrackGates, AFeatureOpensAtItsLevelAndOnlyAtTheStageThatAsks) {
    const GateCase& c = GetParam();
    // The first level that rewards a progress skin is 3 in this table.
    Track t(1, ChangedTables([](ConfigTables& tables) {
                // Each row is cleared before one is set, so no other row of the table can supply
                // an earlier reward. Index 2 is the third row, which makes level 3 the first
                // rewarded one.
                auto& rows = tables.Get<Level>().Entities;
                for (LevelEntity& row : rows) row.progressRewardSkinID = 0;
                rows[2].progressRewardSkinID = 17;
            }));
    GameSysManager* gates = GameSysManager::instance.get().get();
    ASSERT_NE(gates, nullptr);
    // Pinned here so that the cases at levels 8 and 9 stand on the limit and just past it,
    // whatever value the scene gave the field.
    gates->RainbowMustOutLevel = 8;
    t.data().CurrentLevel = c.level;
    // Cleared after the track is built and the level set, so that only events from the calls below
    // are counted.
    AnalyticsLog::Current()->Clear();
    EXPECT_EQ(gates->CheckOpenGameSys(c.feature, c.stage), c.open);
    EXPECT_EQ(UnlockEvents(), c.events);
    // Asked again on the unlocking level, it reports again.
    gates->CheckOpenGameSys(c.feature, c.stage);
    // The log is not cleared between the two calls. A case with one event must now show 2, and a
    // case with none must still show 0.
    EXPECT_EQ(UnlockEvents(), 2 * c.events);
}

// The rows sit on both sides of each limit. The skin gate reports at 5 while still closed and
// opens silently at 6; the carport gate is closed at 3, reports at 4 as it opens, and is open but
// silent at 9. The rainbow gate at level 8 opens at the end stage and not at the start stage.
INSTANTIATE_TEST_SUITE_P(Features, TrackGates,
                         ::testing::Values(GateCase{"SkinTryUnlockLevel", GameStage::start, 5, false, 1},
                                           GateCase{"SkinTryUnlockLevel", GameStage::start, 6, true, 0},
                                           GateCase{"CarportUnlockLevel", GameStage::start, 3, false, 0},
                                           GateCase{"CarportUnlockLevel", GameStage::start, 4, true, 1},
                                           GateCase{"CarportUnlockLevel", GameStage::start, 9, true, 0},
                                           GateCase{"RainbowMustOutLevel", GameStage::end, 8, true, 0},
                                           GateCase{"RainbowMustOutLevel", GameStage::end, 9, false, 0},
                                           GateCase{"RainbowMustOutLevel", GameStage::start, 8, false, 0},
                                           GateCase{"UpgradeGuideLevel", GameStage::back, 1, true, 0},
                                           GateCase{"LimitRewardUnlockLevel", GameStage::back, 7, true, 0},
                                           GateCase{"LimitRewardUnlockLevel", GameStage::start, 9, false, 0},
                                           GateCase{"SkinTryUnlockLevel", GameStage::back, 6, true, 0}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(TrackScene, TheVibrationDefaultFollowsTheTierUnlessThePlayerStoredAChoice) {
    Track t;
    struct Case {
        EGraphicLevel tier;
        int stored;  // -1: nothing stored
        int expected;
    };
    // The first two cases store nothing, so the tier decides: 0 for LOW, 1 for HIGH. The last two
    // store the opposite of what their tier would give, so they pass only if the stored choice
    // wins.
    for (const Case& c : {Case{EGraphicLevel::LOW, -1, 0}, Case{EGraphicLevel::HIGH, -1, 1},
                          Case{EGraphicLevel::LOW, 1, 1}, Case{EGraphicLevel::HIGH, 0, 0}}) {
        FSystemSetting::_graphicLevel = c.tier;
        // The cases share one preference store, and each leaves a value behind in it. Without the
        // delete, the HIGH case would find the 0 left by the LOW case and take it for a player's
        // choice.
        if (c.stored < 0)
            platform::PlayerPrefs::DeleteKey("VibrateSwitch");
        else
            platform::PlayerPrefs::SetInt("VibrateSwitch", c.stored);
        // Each case gets a new component, made after the tier and the preference are set, and one
        // step to act on them.
        t.tw->CreateGameObject("GameSetting")->AddComponent<GameSetting>();
        t.tw.Step();
        EXPECT_EQ(t.data().VibrateSwitch, c.expected);
        // The fallback of -1 tells a missing key from a stored 0, so this also proves that a
        // default taken from the tier is written back.
        EXPECT_EQ(platform::PlayerPrefs::GetInt("VibrateSwitch", -1), c.expected);
    }
}

// ---------------------------------------------------------------- map looks

engine::Camera& MainCamera() {
    // The camera sits on the controller's own object. Nothing is checked for null here, so a track
    // must be built before this is called.
    return *ArtEnvironmentController::instance.get()->GetComponent<engine::Camera>();
}

// One track is rebuilt for each level in turn, so a look must also undo what the one before it
// switched on.
TEST(TrackScene, EachMapBuildsInItsOwnLookAndTheGarageLookGivesWayToItAgain) {
    Track t;
    ArtEnvironmentController* look = ArtEnvironmentController::instance.get().get();
    ASSERT_NE(look, nullptr);
    // Inactive objects are not found by name: read the effects through the controller.
    auto effectOn = [&](std::string_view name) {
        // Any name other than the first two falls through to the desert effect, so a new effect
        // needs its own branch here.
        const engine::Ref<engine::GameObject>& fx =
            name == "Sakura_FX" ? look->Sakura_FX : (name == "Snow_FX" ? look->Snow_FX : look->Desert_FX);
        return fx->activeSelf();
    };
    struct Case {
        int level;
        // When this matches none of the three effect names, the loop below expects all three to be
        // off.
        const char* effect;
        float fogStart, fogEnd;
    };
    // With "levelCount" 0 the theme is the map id: Kyoto (5) takes the "any other" row.
    for (const Case& c :
         {Case{3, "", 160, 180}, Case{13, "Sakura_FX", 30, 216}, Case{23, "", 7, 200}, Case{43, "", 25, 200},
          Case{53, "Snow_FX", 50, 140}, Case{63, "", 20, 195}, Case{73, "Desert_FX", -65, 200}}) {
        SCOPED_TRACE(c.level);
        t.Build(c.level);
        EXPECT_EQ(engine::RenderSettings::fogStartDistance(), c.fogStart);
        EXPECT_EQ(engine::RenderSettings::fogEndDistance(), c.fogEnd);
        for (const char* effect : {"Sakura_FX", "Snow_FX", "Desert_FX"})
            EXPECT_EQ(effectOn(effect), std::string(effect) == c.effect) << effect;
        // Compares two truths, so it checks both ways: level 23 must clear to the skybox and the
        // other levels must not.
        EXPECT_EQ(MainCamera().clearFlags() == engine::CameraClearFlags::Skybox, c.level == 23);
        EXPECT_TRUE(t.tw.log().Contains(engine::LogLevel::Warning,
                                        "case: " + std::to_string(t.data().getCurrentLevelByCountLevel())));
    }
    // The last level built, 73, is still current. The garage look must switch its desert effect
    // off, and setColor must bring back that level's fog end of 200 in place of 331.
    look->ShopColorSet();
    EXPECT_EQ(engine::RenderSettings::fogEndDistance(), 331.0f);
    EXPECT_TRUE(look->AssistLight->activeSelf());
    EXPECT_FALSE(effectOn("Desert_FX"));
    look->setColor();  // the garage page closes
    EXPECT_EQ(engine::RenderSettings::fogEndDistance(), 200.0f);
    EXPECT_TRUE(effectOn("Desert_FX"));
    EXPECT_FALSE(look->AssistLight->activeSelf());
}

TEST(TrackScene, WithFiveLevelsPerThemeManhattanBlossoms) {
    Track t(1, ChangedTables([](ConfigTables& tables) { SetBasics(tables, "levelCount", 5); }));
    // With levelCount 0, level 63 had fog from 20 to 195. Here it maps to theme 2 and must show
    // the fog from 30 to 216 and the blossom that level 13 had there.
    t.Build(63);
    EXPECT_EQ(t.data().getCurrentLevelByCountLevel(), 2);
    EXPECT_EQ(engine::RenderSettings::fogStartDistance(), 30.0f);
    EXPECT_EQ(engine::RenderSettings::fogEndDistance(), 216.0f);
    EXPECT_TRUE(ArtEnvironmentController::instance.get()->Sakura_FX->activeSelf());
}

// ---------------------------------------------------------------- shadow and timed effects

TEST(TrackScene, TheBlobShadowShowsOnTheGroundAndOnTheSkyRoadOnly) {
    Track t;
    engine::GameObject* rider = t.tw->CreateGameObject("Rider");
    // The shadow is a child of the rider, so it moves along without being placed each frame. The
    // check on its local position below holds it to that.
    engine::GameObject* shadowObject = t.tw->CreateGameObject("Shadow", rider->transform());
    shadowObject->transform()->SetLocalPosition(engine::Vector3(0.0f, 0.05f, 0.0f));
    auto* renderer = shadowObject->AddComponent<engine::MeshRenderer>();
    auto* shadow = shadowObject->AddComponent<FollowShadow>();
    shadow->Player = rider;
    // The heights pair a rider at road level with one above it, for the ground and for the sky
    // road near 200. One unit above the sky road, at 201, is already too high.
    for (auto [height, casts] : {std::pair{0.05f, true}, {3.0f, false}, {200.05f, true}, {201.0f, false}}) {
        rider->transform()->SetPosition(engine::Vector3(1.0f, height, 40.0f));
        t.tw.Step();
        // The shadow is hidden through its renderer, not by deactivating its object.
        EXPECT_EQ(renderer->enabled(), casts) << height;
        EXPECT_EQ(shadowObject->transform()->localPosition(), engine::Vector3(0.0f, 0.05f, 0.0f));
    }
}

TEST(TrackScene, AnEffectWithAWaitTimeOfTwoHidesTwoSecondsAfterItsFirstFrameAndStaysHidden) {
    Track t;
    engine::GameObject* effect = t.tw->CreateGameObject("Boom");
    effect->AddComponent<Destroy>()->WaitTime = 2.0f;
    // 1.9 s and then 2.1 s in all bracket the wait of 2 s, leaving a margin for the first frame,
    // from which it is counted.
    t.tw.Advance(1.9f);
    EXPECT_TRUE(effect->activeSelf());
    t.tw.Advance(0.2f);
    EXPECT_FALSE(effect->activeSelf());
    effect->SetActive(true);  // shown again: it has had its first frame and stays
    // Longer than the whole wait, so a timer that started over on reactivation would have hidden
    // the effect again.
    t.tw.Advance(3.0f);
    EXPECT_TRUE(effect->activeSelf());
}

}  // namespace
}  // namespace zandrove
