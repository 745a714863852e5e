/*
 * Checks how presses, clicks and drags travel from a pointer to buttons, scroll views and game
 * behaviours. Two routes are used: raw touches put into the input state, which take effect when
 * the world steps, and scripted calls on the event system, which deliver at once and return a
 * result. The screen is 750 x 1334 here, so an element placed at the canvas centre is hit at pixel
 * (375, 667).
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/input/Input.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;
using engine::testing::UiFixture;

namespace {

using engine::testing::kUiFrame;

// A game behaviour taking pointer events through the handler interfaces.
class DragPanel : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
  public:
    // Calls are kept in the order they arrive, so one comparison checks the order, the number and
    // the positions of the events.
    std::vector<std::string> log;
    void OnBeginDrag(PointerEventData& e) override { log.push_back("begin " + Pos(e.position)); }
    void OnDrag(PointerEventData& e) override { log.push_back("drag " + Pos(e.position)); }
    void OnEndDrag(PointerEventData& e) override { log.push_back("end " + Pos(e.position)); }
    // Drops the fractions, so positions compare as whole pixels, for example "375,667".
    static std::string Pos(Vector2 p) { return std::to_string(int(p.x)) + "," + std::to_string(int(p.y)); }
};

}  // namespace

TEST(Pointer, ARealFingerPressesAndClicksThroughTheInputModule) {
    UiFixture ui;
    int clicks = 0;
    Button* b = ui.ButtonAt("Ok", ui.root(), {}, &clicks);
    std::vector<std::string> order;
    auto* trigger = b->gameObject()->AddComponent<EventTrigger>();
    trigger->AddEntry(EventTriggerType::PointerDown, trigger,
                      [&](PointerEventData&) { order.push_back("down"); });
    trigger->AddEntry(EventTriggerType::PointerUp, trigger,
                      [&](PointerEventData&) { order.push_back("up"); });
    // Added beside the listener that counts clicks, so the order against down and up can be seen
    // as well.
    b->onClick.AddListener(b, [&] { order.push_back("click"); });

    InputState& input = ui.world.Get<InputState>();
    input.PointerDown(Vector2(375, 667));
    ui.world.Step(kUiFrame);
    EXPECT_EQ(order, (std::vector<std::string>{"down"}));
    EXPECT_TRUE(b->isPointerDown());
    input.PointerMove(Vector2(380, 670));  // inside the drag threshold
    input.PointerUp();
    ui.world.Step(kUiFrame);
    // The extra parentheses keep the commas of the braced list from splitting the macro's
    // arguments.
    EXPECT_EQ(order, (std::vector<std::string>{"down", "up", "click"}));
    EXPECT_EQ(clicks, 1);

    // Released somewhere else: no click.
    input.PointerDown(Vector2(375, 667));
    // Press and release both come before the step, so one frame has to handle the two and still
    // compare where they happened.
    input.PointerUp(Vector2(10, 10));
    ui.world.Step(kUiFrame);
    EXPECT_EQ(clicks, 1);
}

TEST(Pointer, DraggingAButtonInAScrollViewScrollsAndCancelsTheButton) {
    UiFixture ui;
    RectTransform* view = ui.ImageAt("View", ui.root(), {}, {400, 400})->rectTransform();
    view->gameObject()->AddComponent<RectMask2D>();
    RectTransform* content = ui.Element("Content", view, {}, {400, 1200});
    ScrollRect* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->SetContent(content);
    scroll->SetHorizontal(false);
    // With no limits on the movement nothing pulls the content back, so the exact offsets below
    // depend on the finger alone.
    scroll->SetMovementType(ScrollRect::MovementType::Unrestricted);
    int clicks = 0;
    Button* item = ui.ButtonAt("Item", content, {}, &clicks);

    InputState& input = ui.world.Get<InputState>();
    input.PointerDown(Vector2(375, 667));
    ui.world.Step(kUiFrame);
    EXPECT_TRUE(item->isPointerDown());
    // 60 pixels is well past the drag threshold, unlike the move of 5 by 3 in the test above that
    // still counted as a click.
    input.PointerMove(Vector2(375, 667 + 60));
    ui.world.Step(kUiFrame);
    EXPECT_TRUE(scroll->dragging());
    EXPECT_FALSE(item->isPointerDown());  // the drag took the pointer from the button
    // The drag starts where the finger crossed the threshold: what follows moves the content.
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0);
    input.PointerMove(Vector2(375, 667 + 100));
    ui.world.Step(kUiFrame);
    // The finger went from 60 to 100 pixels above the press, and only those last 40 count.
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 40);
    input.PointerUp();
    ui.world.Step(kUiFrame);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(scroll->dragging());
}

TEST(Pointer, HandlerInterfacesOfGameBehavioursReceiveDragsAndPressHalves) {
    UiFixture ui;
    Image* area = ui.ImageAt("Album", ui.root(), {}, {600, 600});
    DragPanel* panel = area->gameObject()->AddComponent<DragPanel>();
    ui.ImageAt("Photo", area->transform(), {}, {100, 100});  // hit first, bubbles to the panel
    ClickResult r = ui.events.Drag("Canvas/Album/Photo", Vector2(-200, 0));
    EXPECT_TRUE(r.delivered) << r.reason;
    EXPECT_EQ(r.receiver, area->gameObject());
    // A scripted drag begins at the centre of its target and makes the whole move in one step: 375
    // - 200 = 175.
    EXPECT_EQ(panel->log, (std::vector<std::string>{"begin 375,667", "drag 175,667", "end 175,667"}));

    panel->SetEnabled(false);  // a disabled handler takes nothing
    ClickResult none = ui.events.Drag("Canvas/Album", Vector2(50, 0));
    EXPECT_FALSE(none.delivered);
    // Still the three entries of the first drag.
    EXPECT_EQ(panel->log.size(), 3u);

    int clicks = 0;
    // Placed 400 above the centre, while the album reaches 300 up from it, so the centres of the
    // two are clear of each other.
    Button* b = ui.ButtonAt("Ok", ui.root(), {0, 400}, &clicks);
    EXPECT_TRUE(ui.events.PointerDown(b->gameObject()).delivered);
    EXPECT_TRUE(b->isPointerDown());
    ClickResult up = ui.events.PointerUp(b->gameObject());
    EXPECT_TRUE(up.clicked);
    EXPECT_EQ(clicks, 1);
    // A new press is needed, since the release above ended the first one.
    ui.events.PointerDown(b->gameObject());
    EXPECT_FALSE(ui.events.PointerUp(area->gameObject()).clicked);  // released off the button
    EXPECT_EQ(clicks, 1);
    ui.world.Step(kUiFrame);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));  // the scripted halves were real touches too
}
