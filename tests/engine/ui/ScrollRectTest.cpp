/*
 * Checks how a scroll view moves its content: by normalized position, by inertia, by dragging and
 * by springing back from an end. The shared fixture lines the content up so that an anchored y of
 * 0 shows its top and 800 shows its end. Time passes only when the world is stepped, one fixed
 * frame at a time, so the inertia test can repeat the same sums and compare frame by frame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;
using engine::testing::UiFixture;

namespace {

using engine::testing::kUiFrame;

// A 400 x 400 vertical list whose 1200-high content starts with its top at the view's top.
struct List : UiFixture {
    ScrollRect* scroll;
    RectTransform* content;
    // Filled by the listener below, which captures this, so the fixture has to stay where it was
    // built.
    std::vector<Vector2> changes;
    List() {
        RectTransform* view = ImageAt("ScrollView", root(), {}, {400, 400})->rectTransform();
        view->gameObject()->AddComponent<RectMask2D>();
        content = Element("Content", view, {}, {400, 1200});
        // With anchor and pivot both at the top, the anchored y is simply how far the content has
        // been scrolled up.
        content->SetAnchors(Vector2(0.5f, 1), Vector2(0.5f, 1));
        content->SetPivot(Vector2(0.5f, 1));
        content->SetAnchoredPosition(Vector2::zero());
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        scroll->onValueChanged.AddListener(scroll, [this](Vector2 v) { changes.push_back(v); });
    }
};

}  // namespace

TEST(ScrollRect, NormalizedPositionMapsTheHiddenLengthOfTheContent) {
    List ui;
    EXPECT_FLOAT_EQ(ui.scroll->verticalNormalizedPosition(), 1);  // the top shows
    ui.scroll->SetVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(ui.content->anchoredPosition().y, 800);
    ui.scroll->SetVerticalNormalizedPosition(0.25f);
    // The hidden length is 1200 - 400 = 800 and the position counts from the bottom, so 0.25
    // leaves 0.75 * 800 = 600 scrolled.
    EXPECT_FLOAT_EQ(ui.content->anchoredPosition().y, 600);
    EXPECT_FLOAT_EQ(ui.scroll->verticalNormalizedPosition(), 0.25f);

    // Content shorter than the view: the position reads as one end or the other.
    ui.content->SetSizeDelta(Vector2(400, 300));
    ui.content->SetAnchoredPosition(Vector2::zero());
    EXPECT_FLOAT_EQ(ui.scroll->verticalNormalizedPosition(), 0);
    ui.world.Step(kUiFrame);
    EXPECT_FALSE(ui.changes.empty());
}

TEST(ScrollRect, InertiaDecaysTheVelocityFrameByFrameUntilItStops) {
    List ui;
    ui.scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    ui.scroll->SetVelocity(Vector2(0, 600));
    float v = 600;
    float y = 0;
    for (int frame = 0; frame < 3; ++frame) {
        ui.world.Step(kUiFrame);
        // The velocity decays before it moves the content; the other way round y would run ahead
        // of the view from the first frame.
        v *= std::pow(0.135f, kUiFrame);
        y += v * kUiFrame;
        EXPECT_NEAR(ui.scroll->velocity().y, v, 1e-3f) << "frame " << frame;
        EXPECT_NEAR(ui.content->anchoredPosition().y, y, 1e-3f) << "frame " << frame;
    }
    int frames = 3;
    // The frame limit keeps a velocity that never reaches zero from hanging the test.
    for (; frames < 600 && ui.scroll->velocity().y != 0; ++frames) ui.world.Step(kUiFrame);
    EXPECT_EQ(ui.scroll->velocity().y, 0);
    // 600 * 0.135^t falls below 1 at t = ln 600 / ln(1 / 0.135), about 3.2 s or 192 frames, in the
    // middle of the accepted range.
    EXPECT_GT(frames, 150);  // below 1 unit/s after about 3.2 s
    EXPECT_LT(frames, 210);
    // Coasting from 600 units/s covers a little less than 600 / ln(1 / 0.135) units.
    EXPECT_NEAR(ui.content->anchoredPosition().y, 600 / std::log(1 / 0.135f), 6);

    ui.scroll->SetVelocity(Vector2(0, 5000));  // a fling past the end stops at it
    // Unhindered, 5000 units/s would coast about 2500 units, far more than the 500 or so that are
    // left.
    for (int frame = 0; frame < 300; ++frame) ui.world.Step(kUiFrame);
    EXPECT_FLOAT_EQ(ui.content->anchoredPosition().y, 800);
    ui.scroll->SetVelocity(Vector2(0, 500));
    ui.scroll->StopMovement();
    EXPECT_EQ(ui.scroll->velocity(), Vector2::zero());
}

TEST(ScrollRect, DraggingMovesTheContentAndAReleaseKeepsItsSpeed) {
    List ui;
    ClickResult r = ui.events.Drag(ui.scroll->gameObject(), Vector2(0, 300));
    EXPECT_TRUE(r.delivered) << r.reason;
    EXPECT_EQ(r.receiver, ui.scroll->gameObject());
    EXPECT_FLOAT_EQ(ui.content->anchoredPosition().y, 300);
    ui.world.Step(kUiFrame);
    EXPECT_FLOAT_EQ(ui.content->anchoredPosition().y, 300);  // dragged at once: no speed to keep

    ASSERT_TRUE(ui.events.BeginDrag(ui.scroll->gameObject()).delivered);
    for (int i = 0; i < 10; ++i) {
        // Starts from 300, so ten moves of 20 end at 500, still 300 short of the end.
        ui.events.DragBy(Vector2(0, 20));
        ui.world.Step(kUiFrame);
    }
    EXPECT_FLOAT_EQ(ui.content->anchoredPosition().y, 500);
    EXPECT_GT(ui.scroll->velocity().y, 500);  // 20 units a frame is 1200 units/s
    ui.events.EndDrag();
    ui.world.Step(kUiFrame);
    // Moving on by more than 10 in one frame after the release needs a speed above 600 units/s.
    EXPECT_GT(ui.content->anchoredPosition().y, 510);

    // With the scroll view disabled a drag reaches nothing.
    ui.scroll->SetEnabled(false);
    EXPECT_FALSE(ui.events.Drag(ui.scroll->gameObject(), Vector2(0, 50)).delivered);
}

TEST(ScrollRect, AnElasticListDraggedPastItsEndGivesLessAndSpringsBack) {
    List ui;
    // The content already shows its top, so pulling it down goes past that end and y turns
    // negative.
    ui.events.Drag(ui.scroll->gameObject(), Vector2(0, -200));
    float pulled = ui.content->anchoredPosition().y;
    EXPECT_LT(pulled, 0);
    EXPECT_GT(pulled, -200);  // rubber band
    // Two seconds of frames for the spring to settle.
    for (int i = 0; i < 120; ++i) ui.world.Step(kUiFrame);
    EXPECT_NEAR(ui.content->anchoredPosition().y, 0, 0.5f);
}
