/*
 * Builds small hierarchies under layout groups, steps the world one frame and compares the
 * children's centres and sizes with sums worked out by hand. Layout runs in the frame step, so a
 * change to a group or a child shows after the next Step and not before. Many expected values are
 * left as unreduced sums, with edges, padding, sizes and spacing as separate terms, so that a term
 * can be matched to a setting. The last test counts layout passes rather than positions.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutSystem.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;
using engine::testing::UiFixture;

namespace {
using engine::testing::kUiFrame;

// The child's centre relative to its parent's centre.
Vector2 Center(const RectTransform* rt) {
    // The rect is measured from the pivot, so its centre is added to the pivot's position; scale
    // and rotation are not accounted for.
    Vector2 c = rt->rect().center();
    return Vector2(rt->localPosition().x + c.x, rt->localPosition().y + c.y);
}
}  // namespace

TEST(Layout, AVerticalGroupStacksChildrenWithPaddingSpacingAndAlignment) {
    UiFixture ui;
    RectTransform* list = ui.Element("List", ui.root(), {}, {300, 400});
    auto* group = list->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->SetPadding({10, 10, 20, 20});
    group->SetSpacing(5);
    // With control and forced expansion off, the children keep their own sizes and the group just
    // places them.
    group->SetChildControlWidth(false);
    group->SetChildControlHeight(false);
    group->SetChildForceExpandWidth(false);
    group->SetChildForceExpandHeight(false);
    group->SetChildAlignment(TextAnchor::UpperCenter);
    RectTransform* a = ui.Element("A", list, {}, {100, 50});
    RectTransform* b = ui.Element("B", list, {}, {100, 80});
    RectTransform* c = ui.Element("C", list, {}, {100, 30});
    EXPECT_EQ(Center(a), Vector2::zero());  // nothing moves before the frame's layout pass
    ui.world.Step(kUiFrame);
    // The list's top edge is at 200; less padding 20 and half of 50 leaves 155. B then lands at 85
    // and C at 25.
    EXPECT_EQ(Center(a), Vector2(0, 200 - 20 - 25));
    EXPECT_EQ(Center(b), Vector2(0, 200 - 20 - 50 - 5 - 40));
    EXPECT_EQ(Center(c), Vector2(0, 200 - 20 - 50 - 5 - 80 - 5 - 15));

    group->SetChildAlignment(TextAnchor::LowerRight);
    ui.world.Step(kUiFrame);
    EXPECT_EQ(Center(c), Vector2(150 - 10 - 50, -200 + 20 + 15));

    // A hidden child leaves the layout (it has no UI component to say so itself).
    b->gameObject()->SetActive(false);
    ui.world.Step(kUiFrame);
    // Just C and one gap now lie under A: -200 + 20 + 30 + 5 + 25 is -120.
    EXPECT_EQ(Center(a), Vector2(150 - 10 - 50, -200 + 20 + 30 + 5 + 25));
}

TEST(Layout, AHorizontalGroupSpreadsControlledChildrenOverItsWidth) {
    UiFixture ui;
    RectTransform* row = ui.Element("Row", ui.root(), {}, {300, 100});
    row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    RectTransform* kids[3];
    for (int i = 0; i < 3; ++i) kids[i] = ui.Element("K" + std::to_string(i), row, {}, {10, 10});
    // K1 drops out, so two children share 300: 150 each, centred at -75 and 75.
    kids[1]->gameObject()->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
    ui.world.Step(kUiFrame);
    EXPECT_FLOAT_EQ(kids[0]->rect().width, 150);
    EXPECT_FLOAT_EQ(kids[0]->rect().height, 100);
    EXPECT_EQ(Center(kids[0]), Vector2(-75, 0));
    EXPECT_EQ(Center(kids[2]), Vector2(75, 0));
    EXPECT_FLOAT_EQ(kids[1]->rect().width, 10);  // left alone

    // Preferred widths come first, flexible ones share the rest.
    kids[1]->GetComponent<LayoutElement>()->SetIgnoreLayout(false);
    auto* row0 = kids[0]->gameObject()->AddComponent<LayoutElement>();
    row0->SetPreferredWidth(120);
    row0->SetFlexibleWidth(0);
    auto* grp = row->GetComponent<HorizontalLayoutGroup>();
    // Forced expansion would give the other children a share of the spare width. Without it K0
    // takes 120, K1 asks for nothing, and K2, the sole flexible child, gets the remaining 180.
    grp->SetChildForceExpandWidth(false);
    kids[2]->gameObject()->AddComponent<LayoutElement>()->SetFlexibleWidth(1);
    ui.world.Step(kUiFrame);
    EXPECT_FLOAT_EQ(kids[0]->rect().width, 120);
    EXPECT_FLOAT_EQ(kids[1]->rect().width, 0);
    EXPECT_FLOAT_EQ(kids[2]->rect().width, 180);
}

TEST(Layout, AGridFillsRowsFromTheStartCorner) {
    UiFixture ui;
    RectTransform* grid = ui.Element("Grid", ui.root(), {}, {320, 400});
    auto* g = grid->gameObject()->AddComponent<GridLayoutGroup>();
    g->SetCellSize(Vector2(100, 100));
    g->SetSpacing(Vector2(10, 10));
    // Three columns of 100 and two gaps of 10 fill the 320 width exactly.
    g->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    g->SetConstraintCount(3);
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 7; ++i) cells.push_back(ui.Element("C" + std::to_string(i), grid, {}, {1, 1}));
    ui.world.Step(kUiFrame);
    EXPECT_EQ(Center(cells[0]), Vector2(-160 + 50, 200 - 50));
    EXPECT_EQ(Center(cells[2]), Vector2(-160 + 220 + 50, 200 - 50));
    // Index 6 is row 2, column 0 (6 / 3 and 6 % 3), so it sits two steps of 110 down.
    EXPECT_EQ(Center(cells[6]), Vector2(-160 + 50, 200 - 220 - 50));
    EXPECT_FLOAT_EQ(cells[6]->rect().width, 100);
    EXPECT_FLOAT_EQ(g->preferredHeight(), 3 * 100 + 2 * 10);

    // Columns now count from the right, so cell 0 lands where cell 2 was.
    g->SetStartCorner(GridLayoutGroup::Corner::UpperRight);
    ui.world.Step(kUiFrame);
    EXPECT_EQ(Center(cells[0]), Vector2(-160 + 220 + 50, 200 - 50));
}

TEST(Layout, AFitterSizesScrollContentToItsRowsAndTextsToTheirWords) {
    UiFixture ui;
    RectTransform* content = ui.Element("Content", ui.root(), {}, {750, 0});
    // The pivot at the top makes the content grow downwards as rows are added.
    content->SetPivot(Vector2(0.5f, 1));
    auto* group = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->SetChildForceExpandHeight(false);
    group->SetChildControlHeight(false);
    content->gameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(
        ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < 10; ++i) ui.ImageAt("Row" + std::to_string(i), content, {}, {750, 72});
    ui.world.Step(kUiFrame);
    EXPECT_FLOAT_EQ(content->rect().height, 720);
    ui.ImageAt("Row10", content, {}, {750, 72});
    ui.world.Step(kUiFrame);
    EXPECT_FLOAT_EQ(content->rect().height, 792);
    // y counts from the content's pivot at its top edge: ten rows of 72, then half a row, is -756.
    EXPECT_FLOAT_EQ(Center(RectTransform::Of(content->GetChild(10))).y, -720 - 36);

    Text* label = ui.Element("Label", ui.root())->gameObject()->AddComponent<Text>();
    label->SetFontSize(20);
    label->gameObject()->AddComponent<ContentSizeFitter>()->SetHorizontalFit(
        ContentSizeFitter::FitMode::PreferredSize);
    // The tag takes no width: two characters at 20 and two at 10 make 60.
    label->SetText("<color=#FF922D>骑手</color>AB");  // two wide and two narrow characters
    ui.world.Step(kUiFrame);
    EXPECT_EQ(label->visibleText(), "骑手AB");
    EXPECT_FLOAT_EQ(label->rectTransform()->rect().width, 2 * 20 + 2 * 10);
}

TEST(Layout, OnlyCanvasesWhereSomethingChangedAreLaidOutAgain) {
    UiFixture ui;
    Canvas* second = ui.MakeCanvas("Second");
    for (Canvas* c : {ui.canvas, second}) {
        RectTransform* list = ui.Element("List", c->transform(), {}, {300, 400});
        list->gameObject()->AddComponent<VerticalLayoutGroup>();
        for (int i = 0; i < 3; ++i) ui.ImageAt("Row" + std::to_string(i), list);
    }
    LayoutSystem& layout = ui.world.Get<LayoutSystem>();
    ui.world.Step(kUiFrame);
    // The counter keeps adding up, so later checks compare with this value.
    int settled = layout.canvasesLaidOut();
    ui.world.Step(kUiFrame);
    EXPECT_EQ(layout.canvasesLaidOut(), settled);  // a steady screen costs no layout

    RectTransform* row = RectTransform::Of(ui.world.Find("Second/List/Row1")->transform());
    row->SetAnchoredPosition(Vector2(0, 999));  // a move is not a layout change...
    ui.world.Step(kUiFrame);
    EXPECT_EQ(layout.canvasesLaidOut(), settled);
    ui.world.Find("Second/List")->GetComponent<VerticalLayoutGroup>()->SetSpacing(4);  // ...this is
    ui.world.Step(kUiFrame);
    // Up by one, not two: the first canvas is left alone.
    EXPECT_EQ(layout.canvasesLaidOut(), settled + 1);
    // Reordering children counts as a layout change too.
    ui.world.Find("Canvas/List/Row2")->transform()->SetAsFirstSibling();
    ui.world.Step(kUiFrame);
    EXPECT_EQ(layout.canvasesLaidOut(), settled + 2);
}
