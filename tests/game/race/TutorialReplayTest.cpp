// The tutorial replay in the real main scene: the player's own levels are held aside and stored
// while the guide track runs with the field hidden, a second replay keeps them, and a restart's
// load gives them back; the hub dresses for the tutorial with its overlay first among its children.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameConfig.h"
#include "game/liveops/UserGuide.h"
#include "game/liveops/UserGuideNew.h"
#include "game/race/AI.h"
#include "game/race/CameraController.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/game/race/RaceFixture.h"

namespace zandrove {
namespace {

using platform::PlayerPrefs;
using testing::Race;

// Four different numbers, none of them 1, so that a swapped field or a level reset by the replay
// shows up in the checks.
void SetProgress(GameData& data) {
    data.CurrentLevel = 17;
    data.CurrentSpeedLevel = 6;
    data.CurrentVelocityLevel = 5;
    data.CurrentBikeLevel = 4;
}

// Checks both copies of the levels: the session's fields, and the preferences, which outlast the
// running app. The fallback of 0 matches none of the expected values, so a missing key fails too.
void ExpectHeld(const GameManager& session) {
    EXPECT_EQ(session.tempCurrentLevel, 17);
    EXPECT_EQ(session.tempCurrentSpeedLevel, 6);
    EXPECT_EQ(session.tempCurrentVelocityLevel, 5);
    EXPECT_EQ(session.tempCurrentBikeLevel, 4);
    EXPECT_EQ(PlayerPrefs::GetInt("tempCurrentLevel", 0), 17);
    EXPECT_EQ(PlayerPrefs::GetInt("tempCurrentSpeedLevel", 0), 6);
    EXPECT_EQ(PlayerPrefs::GetInt("tempCurrentVelocityLevel", 0), 5);
    EXPECT_EQ(PlayerPrefs::GetInt("tempCurrentBikeLevel", 0), 4);
}

TEST(TutorialReplay, ReplaysTheGuideTrackAtLevelOneWithTheFieldHiddenAndTheProgressHeldAside) {
    Race race;
    race.BuildTrack(17);
    // Must come before the replay starts, since RepeatTutorial copies the levels aside and then
    // sets the current ones to 1.
    SetProgress(race.data());
    race.session()->RepeatTutorial();

    // No frame is run after the call, so all that follows must be done by RepeatTutorial itself
    // and not by a later update.
    EXPECT_TRUE(race.session()->isReapeatTutorial);
    EXPECT_EQ(race.data().isNoviceGuide, 1);
    EXPECT_EQ(race.data().CurrentLevel, 1);
    EXPECT_EQ(race.data().CurrentSpeedLevel, 1);
    EXPECT_EQ(race.data().CurrentVelocityLevel, 1);
    EXPECT_EQ(race.data().CurrentBikeLevel, 1);
    EXPECT_EQ(race.session()->PlayerRank, 1);
    for (const engine::Ref<AI>& ai : race.session()->AIList) {
        // A slot in the list may be empty; only the riders that exist have to be hidden.
        if (ai) { EXPECT_FALSE(ai->gameObject()->activeSelf()); }
    }
    EXPECT_FALSE(race.hub()->doneStageZero);
    ExpectHeld(*race.session());
    EXPECT_TRUE(race.Errors().empty()) << ::testing::PrintToString(race.Errors());
}

TEST(TutorialReplay, ASecondReplayWhileOneIsPendingKeepsTheLevelsHeldAsideAndARestartGivesThemBack) {
    Race race;
    race.BuildTrack(17);
    SetProgress(race.data());
    race.session()->RepeatTutorial();
    // Training again from the settings or the revive page before the replay was left.
    race.session()->RepeatTutorial();
    // By the second call the current levels are already 1. Copying them aside again would replace
    // 17, 6, 5 and 4 with ones, and the player's progress would be lost.
    ExpectHeld(*race.session());
    EXPECT_EQ(race.data().CurrentLevel, 1);

    // The app closed during the replay: the next launch's player-state load puts the levels back.
    race.data().InitPlayerData();
    // Read through Instance() after the load, so the checks look at whatever data object is
    // current by then.
    const GameData& data = *GameData::Instance();
    EXPECT_EQ(data.CurrentLevel, 17);
    EXPECT_EQ(data.CurrentSpeedLevel, 6);
    EXPECT_EQ(data.CurrentVelocityLevel, 5);
    EXPECT_EQ(data.CurrentBikeLevel, 4);
    // The stored copies must be removed once they are given back, so that a later load does not
    // find them and put old levels over newer progress.
    for (const char* key : {"tempCurrentLevel", "tempCurrentSpeedLevel", "tempCurrentVelocityLevel",
                            "tempCurrentBikeLevel"})
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
}


// Takes the child at index 0 and assumes the hub has at least one.
engine::GameObject* FirstChild(UIManager& hub) { return hub.transform()->GetChild(0)->gameObject(); }

TEST(TutorialReplay, TheHubHidesTheMenuAndTheWalletAndPutsTheCurrentOverlayFirst) {
    Race race;
    // Both flags start at the opposite of what the replay should leave, so the hub cannot pass by
    // having been in the tutorial state already.
    race.data().isNoviceGuide = 0;
    race.hub()->doneStageZero = true;
    race.session()->RepeatTutorial();
    // The hub changes its dress in its own update, so it needs a frame after the replay is set up.
    race.tw.Step();
    UIManager& hub = *race.hub();
    EXPECT_FALSE(hub.doneStageZero);
    EXPECT_FALSE(hub.CoinsUI->activeSelf());
    EXPECT_FALSE(hub.DiamondUI->activeSelf());
    EXPECT_FALSE(hub.MainUI->transform()->Find("Panel")->gameObject()->activeSelf());
    // The start button has to stay while the rest of the menu goes, because the player starts the
    // tutorial race with it; only its label is hidden.
    EXPECT_TRUE(hub.MainUI->transform()->Find("StartBtn")->gameObject()->activeSelf());
    EXPECT_FALSE(hub.MainUI->transform()->Find("StartBtn/Text")->gameObject()->activeSelf());
    EXPECT_EQ(FirstChild(hub)->GetComponent<UserGuideNew>(), UserGuideNew::instance.get().get());
    EXPECT_EQ(hub.tut.get(), FirstChild(hub));
    // Asked again while pending: still one overlay.
    race.session()->RepeatTutorial();
    race.tw.Step();
    int overlays = 0;
    // Goes through all the hub's children and not just the first, so a second overlay is found
    // wherever it was put.
    for (int i = 0; i < hub.transform()->childCount(); ++i)
        overlays += hub.transform()->GetChild(i)->gameObject()->GetComponent<UserGuideNew>() != nullptr;
    EXPECT_EQ(overlays, 1);
    // Stops the test here if there is no overlay, since the next line dereferences the instance.
    ASSERT_NE(UserGuideNew::instance.get().get(), nullptr);
    UserGuideNew& guide = *UserGuideNew::instance.get();
    EXPECT_EQ(guide.text1->text(), "Flip twice in the air(0/2)");
    EXPECT_FALSE(guide.task->activeSelf()) << "the race's tutorial shows the task panel";
    EXPECT_TRUE(race.Errors().empty()) << ::testing::PrintToString(race.Errors());
    EXPECT_EQ(race.MissingAssets(), 0) << ::testing::PrintToString(race.MissingNames());
}

TEST(TutorialReplay, WithTheSwitchOffTheOlderOverlayIsMadeFirstAndWaitsHidden) {
    Race race;
    // Set before the replay, because the switch decides which of the two overlays the hub makes.
    race.config().新手引导新旧开关 = 0;
    race.session()->RepeatTutorial();
    race.tw.Step();
    engine::GameObject* first = FirstChild(*race.hub());
    ASSERT_NE(first->GetComponent<UserGuide>(), nullptr);
    EXPECT_EQ(UserGuide::instance.get().get(), first->GetComponent<UserGuide>());
    // Hidden does not mean unmade: the instance and its progress bar must be reachable while the
    // object is inactive, so that the race can show it later.
    EXPECT_FALSE(first->activeSelf());
    EXPECT_NE(UserGuide::instance.get()->progress.get(), nullptr);
}

TEST(TutorialOverlay, TheFirstTaskCountsItsTurnsAndTurnsGreenWithItsArrowWhenDone) {
    Race race;
    race.session()->RepeatTutorial();
    race.tw.Step();
    UserGuideNew& guide = *UserGuideNew::instance.get();
    const engine::Color orange(1.0f, 0.6117647f, 0.0f, 1.0f);
    const engine::Color green(0.6392157f, 0.9882353f, 0.30588236f, 1.0f);
    struct Case {
        // The value handed to SetTask1 is one less than the count shown: -1 gives 0/2, 0 gives 1/2
        // and 1 gives 2/2.
        int state;
        const char* text;
        engine::Color color;
        bool arrow;
    };
    // In order: a turn, both turns, a fall back, an unknown state changing nothing.
    const Case cases[] = {{0, "Flip twice in the air(1/2)", orange, false},
                          {1, "Flip twice in the air(2/2)", green, true},
                          {-1, "Flip twice in the air(0/2)", orange, false},
                          {0, "Flip twice in the air(1/2)", orange, false},
                          {7, "Flip twice in the air(1/2)", orange, false}};
    // The order of the cases matters, as they share one overlay. The third must take back the
    // green and the arrow set by the second, and the last can only show 1/2 because the fourth
    // left it there.
    for (const Case& c : cases) {
        guide.SetTask1(c.state);
        EXPECT_EQ(guide.text1->text(), c.text) << c.state;
        EXPECT_EQ(guide.text1->color(), c.color) << c.state;
        EXPECT_EQ(guide.image1->color(), c.color) << c.state;
        EXPECT_EQ(guide.arrow1->activeSelf(), c.arrow) << c.state;
    }
    // Finishing the first task must not bring up the second task's arrow.
    EXPECT_FALSE(guide.arrow2->activeSelf());
    // The second task has no count, so a single call completes it.
    guide.SetTask2();
    EXPECT_EQ(guide.text2->color(), green);
    EXPECT_EQ(guide.image2->color(), green);
    EXPECT_TRUE(guide.arrow2->activeSelf());
}

TEST(TutorialOverlay, TheHandSwingsAboutItsRestPlaceAndTheMarkerThreeTimesAsFast) {
    Race race;
    race.session()->RepeatTutorial();
    race.tw.Step();
    UserGuideNew& guide = *UserGuideNew::instance.get();
    // The rest positions come from the swing's own state, because the hand and the marker have
    // already been moved by the first step.
    const float handRest = guide.swing.hand_x, markRest = guide.swing.indicator_x;
    const float y = guide.hand->transform()->localPosition().y;
    const float cnt = guide.swing.cnt;
    race.tw.Step();
    // The phase grows by 0.05 a step and is advanced before it is used. From a phase of 0.05 the
    // next is 0.1, which puts the hand about 26.95 from its rest (270 times sin 0.1) and the
    // marker about 11.82 (40 times sin 0.3).
    const float next = cnt + 0.05f;
    EXPECT_NEAR(guide.hand->transform()->localPosition().x, handRest + 270.0f * std::sin(next), 1e-3f);
    EXPECT_NEAR(guide.indicator->transform()->localPosition().x, markRest + 40.0f * std::sin(3.0f * next), 1e-3f);
    // The swing may change x only, so y is compared exactly.
    EXPECT_EQ(guide.hand->transform()->localPosition().y, y);
    // hand2 refers to the animator component itself and not to its object, so looking the animator
    // up on the same object must return the same pointer.
    EXPECT_EQ(guide.hand2->GetComponent<engine::Animator>(), guide.hand2.get());
}

}  // namespace
}  // namespace zandrove
