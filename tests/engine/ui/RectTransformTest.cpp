/*
 * Checks the arithmetic that places interface elements: anchors, pivots, offsets and sizes,
 * reparenting, the scaling of the canvas to the screen, and the fitting of a panel into the safe
 * area. Most tests build a small tree under the canvas root, change one value and compare the
 * derived ones with numbers worked out by hand. The default screen is 750 x 1334 with the root's
 * centre at pixel (375, 667), which is where those two numbers in the expectations come from.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/input/Input.h"
#include "engine/ui/SafeArea.h"

using namespace engine;
using engine::testing::UiFixture;

namespace {
using engine::testing::kUiFrame;

// A rect is measured from the element's own pivot, so with a centred pivot x and y are minus half
// the width and height.
void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_FLOAT_EQ(r.x, x);
    EXPECT_FLOAT_EQ(r.y, y);
    EXPECT_FLOAT_EQ(r.width, w);
    EXPECT_FLOAT_EQ(r.height, h);
}
}  // namespace

TEST(RectTransform, StretchedChildrenFollowTheirParentAndKeepTheirAnchoredValues) {
    UiFixture ui;
    RectTransform* panel = ui.Element("Panel", ui.root(), {0, 0}, {400, 200});
    RectTransform* inner = ui.Element("Inner", panel);
    inner->SetAnchors(Vector2::zero(), Vector2::one());
    // Between stretched anchors the size delta is added to the parent's size: 400 - 20 = 380 wide
    // and 200 - 20 = 180 high.
    inner->SetSizeDelta(Vector2(-20, -20));
    RectTransform* corner = ui.Element("Corner", inner, {}, {50, 50});
    // Anchor and pivot both sit at the top left, so the anchored position is the plain distance
    // between the two top-left corners.
    corner->SetAnchors(Vector2(0, 1), Vector2(0, 1));
    corner->SetPivot(Vector2(0, 1));
    corner->SetAnchoredPosition(Vector2(10, -10));
    ExpectRect(inner->rect(), -190, -90, 380, 180);

    Vector3 c[4];
    corner->GetWorldCorners(c);
    EXPECT_EQ(c[1], Vector3(375 - 190 + 10, 667 + 90 - 10, 0));  // top-left, in screen pixels

    panel->SetSizeDelta(Vector2(600, 300));
    // Only the panel was resized; the child's size follows from it as 600 - 20 by 300 - 20.
    ExpectRect(inner->rect(), -290, -140, 580, 280);
    EXPECT_EQ(corner->anchoredPosition(), Vector2(10, -10));
    corner->GetWorldCorners(c);
    EXPECT_EQ(c[1], Vector3(375 - 290 + 10, 667 + 140 - 10, 0));
}

TEST(RectTransform, LocalPositionAndAnchoredPositionStayConsistent) {
    UiFixture ui;
    RectTransform* panel = ui.Element("Panel", ui.root(), {0, 0}, {400, 200});
    RectTransform* top = ui.Element("Top", panel, {}, {50, 50});
    top->SetAnchors(Vector2(0.5f, 1), Vector2(0.5f, 1));
    // The anchor is the middle of the panel's top edge, half of 200 above its centre, and the
    // anchored offset is zero.
    EXPECT_EQ(top->localPosition(), Vector3(0, 100, 0));
    top->SetLocalPosition(Vector3(5, 50, 0));
    // The anchor lies at (0, 100) in the panel, so a local y of 50 is 50 - 100 = -50 from it.
    EXPECT_EQ(top->anchoredPosition(), Vector2(5, -50));
    top->SetPosition(Vector3(375, 667, 0));  // world: the panel's centre
    EXPECT_EQ(top->anchoredPosition(), Vector2(0, -100));

    // Reparenting keeps the place on screen.
    RectTransform* other = ui.Element("Other", ui.root(), {100, 100}, {200, 200});
    top->SetParent(other, true);
    EXPECT_EQ(top->WorldCenter(), Vector3(375, 667, 0));
    // Other is centred at (475, 767) and its top edge is at 867. The kept centre (375, 667) is
    // therefore 100 to the left of the new anchor and 200 below it.
    EXPECT_EQ(top->anchoredPosition(), Vector2(-100, -200));
}

TEST(RectTransform, ReparentingKeepingLocalValuesKeepsTheAnchoredLayout) {
    UiFixture ui;
    // A page built under a holder, then put under the hub without keeping its world place.
    RectTransform* holder = ui.Element("Holder", ui.root(), {200, 0}, {100, 100});
    // The holder is 100 x 100 and off centre, so a page that kept its world place or size would
    // fail the checks after the move.
    RectTransform* page = ui.Element("Page", holder);
    page->SetAnchors(Vector2::zero(), Vector2::one());
    page->SetSizeDelta(Vector2::zero());
    RectTransform* title = ui.Element("Title", page, {}, {200, 50});
    title->SetAnchors(Vector2(0.5f, 1), Vector2(0.5f, 1));
    title->SetAnchoredPosition(Vector2(0, -40));
    RectTransform* hub = ui.Element("Hub", ui.root(), {}, {750, 1334});
    page->SetParent(hub, false);
    EXPECT_EQ(page->anchoredPosition(), Vector2::zero());
    EXPECT_FLOAT_EQ(page->rect().width, 750);
    EXPECT_EQ(title->WorldCenter(), Vector3(375, 667 + 667 - 40, 0));
    // The same point measured from the centre of the canvas instead of the corner of the screen.
    EXPECT_EQ(title->CanvasCenter(), Vector2(0, 667 - 40));
}

TEST(RectTransform, AParentMadeARectTransformAfterItsChildTakesItOver) {
    UiFixture ui;
    GameObject* parent = ui.world.CreateGameObject("Parent", ui.root());
    GameObject* child = ui.world.CreateGameObject("Child", parent->transform());
    // At this moment the parent still has a plain transform, so there is no parent rect to stretch
    // to.
    RectTransform* c = child->AddComponent<RectTransform>();
    c->SetAnchors(Vector2::zero(), Vector2::one());
    RectTransform* p = parent->AddComponent<RectTransform>();  // replaces the parent's transform
    p->SetSizeDelta(Vector2(300, 200));
    EXPECT_FLOAT_EQ(c->rect().width, 400);  // stretched: 300 + its own 100
    c->SetLocalPosition(Vector3(5, 0, 0));
    c->transform()->SetParent(ui.root(), true);
    // The parent sat at the centre of the root, so the local offset of 5 becomes 5 pixels on
    // screen and survives the move to the root.
    EXPECT_EQ(c->WorldCenter(), Vector3(375 + 5, 667, 0));
}

TEST(RectTransform, OffsetsInsetsAndSizesFromTheAnchors) {
    UiFixture ui;
    RectTransform* panel = ui.Element("Panel", ui.root(), {0, 0}, {400, 200});
    RectTransform* r = ui.Element("R", panel);
    r->SetAnchors(Vector2::zero(), Vector2::one());
    r->SetOffsetMin(Vector2(10, 20));
    r->SetOffsetMax(Vector2(-30, -40));
    // The width is 400 - 10 - 30 and the height 200 - 20 - 40. The uneven insets do not show in x
    // and y, which are half of those sizes below the pivot; they move the element instead.
    ExpectRect(r->rect(), -180, -70, 360, 140);
    EXPECT_EQ(r->offsetMin(), Vector2(10, 20));
    EXPECT_EQ(r->offsetMax(), Vector2(-30, -40));

    // Pinning to the left edge gives up the horizontal stretch: both x anchors go to 0, while the
    // vertical ones stay apart.
    r->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 15, 60);
    EXPECT_EQ(r->anchorMin().x, 0.0f);
    EXPECT_EQ(r->anchorMax().x, 0.0f);
    Vector3 c[4];
    r->GetLocalCorners(c);
    // Pivot position plus corner offset gives the left edge in the panel's space, where the panel
    // itself starts at -200.
    EXPECT_FLOAT_EQ(r->localPosition().x + c[0].x, -200 + 15);
    EXPECT_FLOAT_EQ(r->rect().width, 60);

    r->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 100);  // stretched vertically
    EXPECT_FLOAT_EQ(r->rect().height, 100);
    // The anchors still span the panel's height of 200, so a height of 100 is stored as 100 - 200.
    EXPECT_FLOAT_EQ(r->sizeDelta().y, -100);
}

TEST(Canvas, TheReferenceLayoutIsScaledToTheScreenAndAClickTouchesItsCentreInPixels) {
    UiFixture ui;
    ui.events.SetScreenSize(1080, 1920);
    ui.world.Step(kUiFrame);  // the layout pass resizes the canvas
    // Width decides the scale at first: 1080 / 750 = 1.44. The canvas keeps its 750 units across
    // and gets 1920 / 1.44, about 1333.3, in height.
    EXPECT_FLOAT_EQ(ui.canvas->scaleFactor(), 1.44f);
    ExpectRect(ui.canvas->rectTransform()->rect(), -375, -1920 / 1.44f / 2, 750, 1920 / 1.44f);

    int clicks = 0;
    Button* b = ui.ButtonAt("Ok", ui.root(), {0, -500}, &clicks);
    Vector2 center = EventSystem::ScreenCenterOf(b->rectTransform());
    EXPECT_FLOAT_EQ(center.x, 540);
    // Half the screen height less the scaled offset: 960 - 720 = 240.
    EXPECT_FLOAT_EQ(center.y, 960 - 500 * 1.44f);
    ASSERT_TRUE(ui.events.Click(b->gameObject()).delivered);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));  // the touch is the next frame's
    ui.world.Step(kUiFrame);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(center.x, center.y, 0));
    EXPECT_EQ(clicks, 1);  // and it is not delivered again

    ui.canvas->SetMatchWidthOrHeight(1);
    // With the match at 1 the height decides, so the canvas is exactly 1334 units high and its
    // width follows from the scale.
    EXPECT_FLOAT_EQ(ui.canvas->scaleFactor(), 1920.0f / 1334.0f);
    EXPECT_FLOAT_EQ(ui.canvas->rectTransform()->rect().height, 1334);
}

TEST(SafeArea, FitsItsElementIntoTheSafeRectOfTheScreen) {
    UiFixture ui;
    ui.events.SetScreen(ScreenMetrics{{1080, 2340}, Rect(0, 80, 1080, 2180)});
    RectTransform* panel = ui.Element("Panel", ui.root());
    panel->gameObject()->AddComponent<SafeArea>();
    EXPECT_FLOAT_EQ(panel->anchorMin().y, 80.0f / 2340.0f);
    // The safe rect starts at 80 and is 2180 high, so its top is at 2260 of the 2340 pixels.
    // Anchors are fractions of the screen.
    EXPECT_FLOAT_EQ(panel->anchorMax().y, 2260.0f / 2340.0f);
    EXPECT_EQ(SafeArea::Current(ui.world), Rect(0, 80, 1080, 2180));

    ui.events.SetSafeArea(Rect(0, 0, 1080, 2340));
    // The panel takes up a changed safe area during the step.
    ui.world.Step(kUiFrame);
    EXPECT_EQ(panel->anchorMin(), Vector2::zero());
    EXPECT_EQ(panel->anchorMax(), Vector2::one());
}
