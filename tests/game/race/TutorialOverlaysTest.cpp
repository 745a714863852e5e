// The race's small overlays in the real main scene: the first jump death's guide and its fading
// prompt, the standing player's swinging hand, and the rainbow-ramp hint that holds the player's
// input back until a new press.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Text.h"
#include "game/liveops/RainbowTut.h"
#include "game/liveops/UserGuide01.h"
#include "game/liveops/UserGuide02.h"
#include "tests/game/race/RaceFixture.h"

namespace zandrove {
namespace {

using testing::Race;

TEST(TutorialOverlays, TheStandingHandSwingsAboutItsRestAndShowsAndHidesWithTheBike) {
    Race race;
    race.BuildTrack(3);
    race.StartRace();
    // Riding, then standing for 3 s (the bike is checked every 0.3 s) brings the hand.
    race.Hold(540);
    race.Frames(60);
    race.Release();
    // Held up (as by a wall of boxes): the bike stands.
    race.policy = [](Race& r) { r.player()->motor_speed = 0.0f; };
    ASSERT_TRUE(race.RunUntil([&] { return race.hub()->userGuide02 && race.hub()->userGuide02->activeSelf(); }, 5.0f));
    auto* hint = race.hub()->userGuide02->GetComponent<UserGuide02>();
    ASSERT_NE(hint, nullptr);
    ASSERT_TRUE(hint->hand);
    const float rest = hint->swing.hand_x;
    const float startCnt = hint->swing.cnt;
    for (int frame = 1; frame <= 60; ++frame) {
        race.Frames(1);
        const float cnt = startCnt + 0.05f * static_cast<float>(frame);
        ASSERT_NEAR(hint->hand->transform()->localPosition().x, rest + 270.0f * std::sin(cnt), 0.05f) << frame;
        ASSERT_FLOAT_EQ(hint->pos.x, hint->hand->transform()->localPosition().x);
    }
    // Riding on takes it away; standing again brings the same one back.
    race.policy = nullptr;
    race.Hold(540);
    ASSERT_TRUE(race.RunUntil([&] { return !race.hub()->userGuide02->activeSelf(); }, 2.0f));
    const engine::GameObject* first = race.hub()->userGuide02.get();
    race.Release();
    race.policy = [](Race& r) { r.player()->motor_speed = 0.0f; };
    ASSERT_TRUE(race.RunUntil([&] { return race.hub()->userGuide02->activeSelf(); }, 6.0f));
    EXPECT_EQ(race.hub()->userGuide02.get(), first);
    // A death hides it.
    race.player()->Death();
    EXPECT_FALSE(race.hub()->userGuide02->activeSelf());
    EXPECT_EQ(race.MissingAssets(), 0) << ::testing::PrintToString(race.MissingNames());
}

TEST(TutorialOverlays, TheFirstJumpDeathsPromptFadesInAndItsButtonActsOnceThenTheGuideGoes) {
    Race race;
    race.BuildTrack(3);
    race.StartRace();
    race.hub()->showUserGuide01();
    ASSERT_TRUE(race.hub()->userGuide01);
    auto* guide = race.hub()->userGuide01->GetComponent<UserGuide01>();
    race.Frames(242);
    ASSERT_TRUE(guide->nextObj->activeSelf());
    auto* text = guide->nextObj->GetComponentInChildren<engine::Text>(true);
    EXPECT_LT(text->color().a, 0.2f);
    race.Frames(static_cast<int>(guide->fadeTime * 60.0f) + 2);
    EXPECT_FLOAT_EQ(text->color().a, 1.0f);

    int offers = 0;
    race.hub()->ReviveUI->SetActive(false);
    guide->nextBtn->onClick.Invoke();
    offers += race.hub()->ReviveUI->activeSelf();
    race.hub()->ReviveUI->SetActive(false);
    // A second tap (the listeners are gone) offers nothing.
    guide->nextBtn->onClick.Invoke();
    offers += race.hub()->ReviveUI->activeSelf();
    EXPECT_EQ(offers, 1);
    EXPECT_FALSE(race.hub()->userGuide01->activeSelf());
    race.Frames(125);
    EXPECT_FALSE(race.hub()->userGuide01);
}

TEST(TutorialOverlays, TheRainbowHintHoldsTheInputBackPastItsDistanceUntilANewPress) {
    Race race;
    race.BuildTrack(3);
    race.StartRace();
    race.hub()->ShowRainbowTut();
    engine::Transform* made = race.hub()->transform()->Find("RainbowTutMask(Clone)");
    ASSERT_NE(made, nullptr);
    auto* hint = made->GetComponent<RainbowTut>();
    // The straight after the start stands in for the stretch before a rainbow ramp.
    hint->rainbow_z = race.player()->transform()->position().z + 15.0f;
    race.Cruise();
    race.Hold(540);
    // A finger held across the distance on the ground: the mask fades in, the hold reads released.
    ASSERT_TRUE(race.RunUntil([&] { return race.player()->transform()->position().z > hint->rainbow_z; }, 30.0f));
    race.Frames(1);
    ASSERT_TRUE(hint->showmask);
    EXPECT_TRUE(race.player()->PauseFoward);
    EXPECT_FALSE(race.player()->mousedown);
    race.Frames(40);
    EXPECT_TRUE(hint->mask->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(hint->mask->color().a, 1.0f);
    // Still the same finger: nothing ends.
    race.Frames(10);
    EXPECT_TRUE(race.hub()->transform()->Find("RainbowTutMask(Clone)"));
    EXPECT_EQ(race.data().hasRainbowTut, 0);

    race.Release();
    race.Frames(1);
    race.Hold(540);
    race.Frames(2);
    EXPECT_EQ(race.data().hasRainbowTut, 1);
    EXPECT_FALSE(race.player()->PauseFoward);
    EXPECT_TRUE(race.player()->mousedown);
    EXPECT_EQ(race.hub()->transform()->Find("RainbowTutMask(Clone)"), nullptr);

    // A hint left over at a race reset goes with it.
    race.hub()->ShowRainbowTut();
    race.session()->ResetGame();
    race.Frames(1);
    EXPECT_EQ(race.hub()->transform()->Find("RainbowTutMask(Clone)"), nullptr);
    EXPECT_TRUE(race.Errors().empty()) << ::testing::PrintToString(race.Errors());
}

}  // namespace
}  // namespace zandrove
