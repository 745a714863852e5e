/*
 * Checks the test harness itself: preferences across restarts, kills and pauses, seeded random
 * draws, expected errors, waiting on a condition and clicks on UI objects. Each test creates its
 * own TestWorld, and static entry points such as PlayerPrefs, Random and Time then act on that
 * world. The last test builds a small canvas by hand to see whether a click reaches a button or is
 * stopped by something above it.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "platform/prefs/PlayerPrefs.h"
#include "testing/TestWorld.h"

using namespace engine;

namespace {

TEST(TestWorld, PreferencesSurviveARestartOnTheSameFolder) {
    TestWorld t(TestWorldOptions{.persistentPrefs = true});
    platform::PlayerPrefs::SetInt("coins", 120);
    platform::PlayerPrefs::SetString("CurrentLanguage", "zh-CN");
    t.Advance(1.0f);
    // No explicit Save() comes before this; an orderly restart keeps the values without one,
    // unlike Kill().
    t.Restart();
    EXPECT_EQ(platform::PlayerPrefs::GetInt("coins", 0), 120);
    EXPECT_EQ(platform::PlayerPrefs::GetString("CurrentLanguage"), "zh-CN");
    EXPECT_EQ(t.clock().UnixSeconds(), 1767225601);
}

TEST(TestWorld, AKillKeepsWhatWasSavedAndDropsTheRest) {
    TestWorld t(TestWorldOptions{.persistentPrefs = true});
    platform::PlayerPrefs::SetInt("coins", 120);
    platform::PlayerPrefs::Save();
    platform::PlayerPrefs::SetInt("coins", 500);
    platform::PlayerPrefs::SetInt("level", 3);
    // Unsaved changes are lost here: coins falls back from 500 to the saved 120, and level was
    // never saved at all.
    t.Kill();
    EXPECT_EQ(platform::PlayerPrefs::GetInt("coins", 0), 120);
    EXPECT_FALSE(platform::PlayerPrefs::HasKey("level"));
}

TEST(TestWorld, ThePauseOfTheAppFlushesTheStore) {
    TestWorld t(TestWorldOptions{.persistentPrefs = true});
    platform::PlayerPrefs::SetInt("level", 3);
    // Makes sure something is unsaved first, since the zero below would otherwise prove nothing.
    EXPECT_GT(t.prefs().DirtyCount(), 0u);
    t->SetApplicationPause(true);
    EXPECT_EQ(t.prefs().DirtyCount(), 0u);
}

TEST(TestWorld, OneSeedReplaysTheSameDraws) {
    std::vector<int> first, second;
    {
        // The inner scope destroys this world before the second one is built, so both runs start
        // afresh from seed 99.
        TestWorld t(TestWorldOptions{.seed = 99});
        for (int i = 0; i < 5; ++i) first.push_back(Random::Range(0, 1000));
        first.push_back(Random::NewSeededGenerator().Next());
    }
    {
        TestWorld t(TestWorldOptions{.seed = 99});
        for (int i = 0; i < 5; ++i) second.push_back(Random::Range(0, 1000));
        second.push_back(Random::NewSeededGenerator().Next());
    }
    EXPECT_EQ(first, second);
}

TEST(TestWorld, ExpectedErrorsDoNotFailTheTest) {
    TestWorld t;
    t.ExpectError("deliberate");
    Debug::LogError("a deliberate failure");
    EXPECT_TRUE(t.UnexpectedErrors().empty());
    Debug::LogError("a surprise");
    EXPECT_EQ(t.UnexpectedErrors().size(), 1u);
    // An expectation added afterwards still covers an error already logged, so "a surprise" does
    // not fail this test.
    t.ExpectError("surprise");
}

TEST(TestWorld, RunUntilStopsWhenThePredicateHolds) {
    TestWorld t;
    EXPECT_TRUE(t.RunUntil([&] { return Time::time() >= 2.0f; }, 5.0f));
    // Time moves in whole frames, so the stop can overshoot 2 seconds slightly; the tolerance
    // allows for that.
    EXPECT_NEAR(Time::time(), 2.0f, 0.02f);
    EXPECT_FALSE(t.RunUntil([] { return false; }, 0.5f));
}

}  // namespace

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

// A null parent, as used for the canvas, makes the object a root, which is where paths such as
// "Canvas/Play" begin.
engine::GameObject* UiObject(engine::World& w, const char* name, engine::Transform* parent) {
    engine::GameObject* go = w.CreateGameObject(name, parent);
    go->AddComponent<engine::RectTransform>();
    return go;
}

TEST(TestWorld, ClickGoesThroughTheEventSystemAndReportsABlocker) {
    engine::TestWorld t;
    engine::GameObject* canvas = UiObject(t.world(), "Canvas", nullptr);
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* button = UiObject(t.world(), "Play", canvas->transform());
    button->AddComponent<engine::Image>();
    int clicks = 0;
    button->AddComponent<engine::Button>()->onClick.AddListener(button, [&clicks] { ++clicks; });
    EXPECT_TRUE(t.Click("Canvas/Play").delivered);
    EXPECT_EQ(clicks, 1);

    // A full-screen mask created after the button lies on top of it.
    engine::GameObject* mask = UiObject(t.world(), "TouchMask", canvas->transform());
    auto* rect = mask->GetComponent<engine::RectTransform>();
    // Anchors at 0 and 1 with a zero size delta stretch the mask over its whole parent, whatever
    // size the canvas has.
    rect->SetAnchorMin(engine::Vector2(0, 0));
    rect->SetAnchorMax(engine::Vector2(1, 1));
    rect->SetSizeDelta(engine::Vector2(0, 0));
    mask->AddComponent<engine::Image>();
    engine::ClickResult blocked = t.Click("Canvas/Play");
    EXPECT_FALSE(blocked.delivered);
    EXPECT_EQ(blocked.blockedBy, mask);
    // Still 1 from the first click, as the blocked one never reached the handler.
    EXPECT_EQ(clicks, 1);
}

}  // namespace
