/*
 * Starts tweens on UI components, advances a test world in fixed steps and compares the values the
 * tweens leave behind. The fixture supplies one panel with an image and its rect transform, and
 * Seconds turns a time into steps. End values are compared for exact equality, so a tween has to
 * land on its target rather than near it. The last two tests destroy the target midway and check
 * which callbacks ran.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "testing/TestWorld.h"

using namespace engine;

namespace {

// A power of two is exact in a float, so adding up steps gathers no rounding error: 0.5 s is
// exactly 32 steps.
constexpr float kUiTweenDt = 1.0f / 64.0f;

class UiTweens : public testing::Test {
  protected:
    TestWorld tw;
    World& world = tw.world();
    GameObject* panel = world.CreateGameObject("Panel");
    Image* image = panel->AddComponent<Image>();
    RectTransform* rect = RectTransform::Of(panel->transform());

    // The added 0.5 rounds to the nearest step: 0.3125 s gives 20 steps, 0.1 s gives 6.
    void Seconds(float s) { tw.Step(static_cast<int>(s * 64.0f + 0.5f), kUiTweenDt); }
};

TEST_F(UiTweens, FadeMovesOnlyTheAlphaOfAnImage) {
    image->SetColor(Color(1, 0.5f, 0, 1));
    Tweens::Fade(image, 0.0f, 0.5f).SetEase(Ease::InExpo);
    Seconds(0.25f);
    image->SetColor(Color(0, 0, 1, image->color().a));  // someone recolours it meanwhile
    Seconds(0.25f);
    // A tween that wrote back the whole colour it started with would bring back the old red and
    // green here.
    EXPECT_EQ(image->color(), Color(0, 0, 1, 0));
}

TEST_F(UiTweens, ColourSizeAndAnchoredPosition) {
    Tweens::Color(image, Color(12 / 255.0f, 201 / 255.0f, 7 / 255.0f, 1), 0.3f);
    ASSERT_NE(rect, nullptr);
    rect->SetSizeDelta(Vector2(100, 10));
    rect->SetAnchoredPosition(Vector2(-540, 20));
    Tweens::Size(rect, Vector2(100, 80), 0.5f);
    Tweens::AnchorPosX(rect, -150, 0.5f);
    Seconds(0.5f);
    EXPECT_EQ(image->color(), Color(12 / 255.0f, 201 / 255.0f, 7 / 255.0f, 1));
    EXPECT_EQ(rect->sizeDelta(), Vector2(100, 80));
    EXPECT_EQ(rect->anchoredPosition(), Vector2(-150, 20));
    Tweens::AnchorPos(rect, Vector2(35, 0), 0.3f).SetEase(Ease::OutBack);
    Seconds(0.3125f);
    EXPECT_EQ(rect->anchoredPosition(), Vector2(35, 0));
    float top = 0.0f;
    // The punch ends where it began, so its peak has to be sampled on each update.
    Tweens::PunchAnchorPos(rect, Vector2(0, 20), 0.5f, 2, 0).OnUpdate([&] {
        top = std::max(top, rect->anchoredPosition().y);
    });
    Seconds(0.5f);
    EXPECT_GT(top, 19.0f);
    EXPECT_EQ(rect->anchoredPosition(), Vector2(35, 0));
}

TEST_F(UiTweens, CanvasGroupFadeEndsExactly) {
    auto* group = world.CreateGameObject("Group")->AddComponent<CanvasGroup>();
    group->SetAlpha(0.0f);
    TweenHandle h = Tweens::Fade(group, 1.0f, 0.6f);
    // 20 steps are about 52% of 0.6 s, so a linear fade would be near 0.52 here.
    Seconds(0.3125f);
    EXPECT_GT(group->alpha(), 0.75f);  // the default ease runs ahead
    Seconds(0.3125f);
    EXPECT_EQ(group->alpha(), 1.0f);
    EXPECT_FALSE(h);
}

TEST_F(UiTweens, APopupScalesInAndOutAndAnInputLockSurvivesItsDestruction) {
    int locks = 0;
    std::vector<std::string> seen;
    auto open = [&] {
        ++locks;
        panel->transform()->SetLocalScale(Vector3::zero());
        Tweens::Scale(panel->transform(), Vector3::one(), 0.3f)
            .SetEase(Ease::OutBack)
            .OnComplete([&] {
                seen.push_back("opened");
                --locks;
            })
            .OnKill([&] {
                if (seen.empty()) --locks;  // killed before it opened: release the lock anyway
            });
    };
    open();
    Seconds(0.5f);
    EXPECT_EQ(seen, (std::vector<std::string>{"opened"}));
    EXPECT_EQ(locks, 0);
    EXPECT_EQ(panel->transform()->localScale(), Vector3::one());

    // Left over from the first run, "opened" would make OnKill skip the release.
    seen.clear();
    open();
    Seconds(0.1f);
    world.Destroy(panel);
    Seconds(0.5f);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(locks, 0);
}

TEST_F(UiTweens, AFadeDiesWithItsImage) {
    bool completed = false, killed = false;
    Tweens::Fade(image, 0.0f, 1.0f).OnComplete([&] { completed = true; }).OnKill([&] { killed = true; });
    Seconds(0.25f);
    // killed is read before any further step, so the kill must happen inside this call.
    world.DestroyImmediate(image);
    EXPECT_TRUE(killed);
    Seconds(1.0f);
    EXPECT_FALSE(completed);
}

}  // namespace
