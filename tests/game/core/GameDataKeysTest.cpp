/*
 * Feeds simulated key presses to the player state and checks their effects: Escape raises an
 * event, Shift with D wipes the stored record in one kind of build, and O flips the kill hint
 * during a race. Start makes the state and runs one frame; each test then changes the key state
 * and steps the world, so that the press is handled in a frame.
 */
#include <gtest/gtest.h>

#include "engine/input/InputState.h"
#include "game/core/GameData.h"
#include "game/core/LoadingControl.h"
#include "game/race/GameManager.h"
#include "platform/device/SimulatedDevice.h"
#include "testing/TestWorld.h"
#include "tests/game/core/GameDataTestSupport.h"

using namespace zandrove;
using engine::KeyCode;

namespace {

class GameDataKeys : public ::testing::Test {
  protected:
    // The build flag goes into the device profile before the state is made, so the state already
    // starts in the chosen kind of build. The listener counts into escapes.
    GameData* Start(bool gmBuild = false) {
        platform::SimulatedDevice::Of(t.world()).mutableProfile().build.gm = gmBuild;
        GameData* data = zandrove::testing::MakeGameData(t.world());
        EventManager::Instance.get()->KeyEscapeClicked.AddListener(data, [this] { ++escapes; });
        t.Step();
        return data;
    }
    engine::InputState& keys() { return t->Get<engine::InputState>(); }

    engine::TestWorld t;
    int escapes = 0;
};

TEST_F(GameDataKeys, TheBackKeyRaisesItsEventOncePerPress) {
    Start();
    keys().PressKey(KeyCode::Escape);
    t.Step();
    EXPECT_EQ(escapes, 1);
    t.Step(10);  // held
    EXPECT_EQ(escapes, 1);
    keys().ReleaseKey(KeyCode::Escape);
    t.Step();
    keys().TapKey(KeyCode::Escape);
    t.Step();
    EXPECT_EQ(escapes, 2);
}

TEST_F(GameDataKeys, ShiftAndDDeleteNothingInAPlayersBuild) {
    Start();
    keys().PressKey(KeyCode::LeftShift);
    keys().PressKey(KeyCode::D);
    t.Step(3);
    EXPECT_FALSE(t->quitRequested());
    EXPECT_TRUE(t.prefs().HasKey("isDeleteAll"));
}

TEST_F(GameDataKeys, ShiftAndDWipeTheRecordInAGMBuild) {
    Start(true);
    keys().PressKey(KeyCode::LeftShift);
    t.Step();
    keys().PressKey(KeyCode::D);
    t.Step();
    EXPECT_TRUE(t->quitRequested());
    EXPECT_TRUE(t.prefs().Keys().empty());
}

TEST_F(GameDataKeys, OTogglesTheKillHintOncePerPressDuringARace) {
    GameData* data = Start();
    keys().TapKey(KeyCode::O);
    t.Step();
    EXPECT_TRUE(data->isShowKillUI);  // no race

    // The first tap was ignored for lack of a race, so the hint is still true when the playing
    // session appears.
    auto* race = t->CreateGameObject("GameManager")->AddComponent<GameManager>();
    race->gameState = GameState::playing;
    keys().PressKey(KeyCode::O);
    t.Step(5);
    EXPECT_FALSE(data->isShowKillUI);
    keys().ReleaseKey(KeyCode::O);
    t.Step();
    keys().PressKey(KeyCode::O);
    t.Step();
    EXPECT_TRUE(data->isShowKillUI);
}

}  // namespace
