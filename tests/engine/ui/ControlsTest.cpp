/*
 * Exercises click events, toggles, input fields, sliders and dropdowns by sending clicks, key taps
 * and direct setter calls, then reading state and recorded callbacks. Each test builds its own
 * UiFixture and has listeners append to local vectors, so a comparison checks the order and number
 * of callbacks as well as their values. A listener is attached before the action it observes, and
 * some tests clear the vectors between stages so that a check sees just the latest one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/input/InputState.h"
#include "engine/log/Debug.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

using namespace engine;
using engine::testing::UiFixture;

namespace {

class Page : public Behaviour {
  public:
    // Has to be set before an event fires, since both handlers dereference it without a check.
    std::vector<std::string>* out = nullptr;
    void OnClose() { out->push_back("close"); }
    void OnGuide() { out->push_back("guide"); }
};

}  // namespace

TEST(UIEvent, ListenersRunTemplateBindingsFirstThenInTheOrderAdded) {
    UiFixture ui;
    std::vector<std::string> out;
    Button* b = ui.ButtonAt("Btn", ui.root());
    Page* page = ui.world.CreateGameObject("Page")->AddComponent<Page>();
    page->out = &out;
    b->onClick.AddListener(b, [&] { out.push_back("a"); });
    auto hb = b->onClick.AddListener(b, [&] { out.push_back("b"); });
    b->onClick.AddPersistentListener(page, &Page::OnClose);
    b->onClick.AddListener(page, &Page::OnGuide);
    // The same method bound twice is kept twice, so "guide" comes up twice.
    b->onClick.AddListener(page, &Page::OnGuide);
    ui.events.Click(b->gameObject());
    EXPECT_EQ(out, (std::vector<std::string>{"close", "a", "b", "guide", "guide"}));

    out.clear();
    b->onClick.RemoveListener(hb);
    b->onClick.RemoveListener(page, &Page::OnGuide);  // every such listener goes
    ui.events.Click(b->gameObject());
    EXPECT_EQ(out, (std::vector<std::string>{"close", "a"}));

    out.clear();
    b->onClick.RemoveAllListeners();  // the template's binding stays
    ui.events.Click(b->gameObject());
    EXPECT_EQ(out, (std::vector<std::string>{"close"}));
}

TEST(UIEvent, ChangesDuringARaiseWaitForTheNextAndDeadOwnersAreDropped) {
    UiFixture ui;
    std::vector<std::string> out;
    Button* b = ui.ButtonAt("Btn", ui.root());
    GameObject* owner = ui.world.CreateGameObject("Owner");
    // Declared ahead of the first listener, which captures it by reference and so reads the handle
    // assigned further down.
    UIEvent<>::Handle second = 0;
    b->onClick.AddListener(b, [&] {
        out.push_back("first");
        b->onClick.RemoveListener(second);
        b->onClick.AddListener(b, [&] { out.push_back("added"); });
    });
    second = b->onClick.AddListener(b, [&] { out.push_back("second"); });
    b->onClick.AddListener(owner, [&] { out.push_back("owned"); });
    // This raise runs the listeners present when it began: "second" still runs although the first
    // listener has just removed it, and "added" does not run yet.
    b->onClick.Invoke();
    EXPECT_EQ(out, (std::vector<std::string>{"first", "second", "owned"}));
    ui.world.DestroyImmediate(owner);
    out.clear();
    // The "added" from the first raise runs now, and the first listener adds another that waits.
    // The destroyed owner's listener is gone, which leaves three.
    b->onClick.Invoke();
    EXPECT_EQ(out, (std::vector<std::string>{"first", "added"}));
    EXPECT_EQ(b->onClick.listenerCount(), 3u);  // first, added, added
}

TEST(Toggle, AGroupKeepsExactlyOneOnUnlessSwitchingOffIsAllowed) {
    UiFixture ui;
    ToggleGroup* group =
        ui.Element("Tabs", ui.root(), {}, {750, 200})->gameObject()->AddComponent<ToggleGroup>();
    std::vector<std::string> events;
    std::vector<Toggle*> tabs;
    for (int i = 0; i < 3; ++i) {
        Image* img = ui.ImageAt("Tab" + std::to_string(i), group->transform(), {-250.0f + 250.0f * i, 0});
        Toggle* t = img->gameObject()->AddComponent<Toggle>();
        // Set before the toggle joins the group and before its listener exists, so events starts
        // empty.
        t->SetIsOnWithoutNotify(i == 0);
        t->SetGroup(group);
        // i is captured by value because the loop variable changes and ends before the callbacks
        // run.
        t->onValueChanged.AddListener(
            t, [&events, i](bool on) { events.push_back(std::to_string(i) + (on ? "+" : "-")); });
        tabs.push_back(t);
    }
    ui.events.Click(tabs[2]->gameObject());
    EXPECT_EQ(events, (std::vector<std::string>{"0-", "2+"}));
    EXPECT_FALSE(tabs[0]->isOn());
    EXPECT_TRUE(tabs[2]->isOn());

    events.clear();
    ui.events.Click(tabs[2]->gameObject());  // the last one on stays on
    EXPECT_TRUE(tabs[2]->isOn());
    EXPECT_EQ(group->ActiveToggles().size(), 1u);

    group->SetAllowSwitchOff(true);
    events.clear();
    ui.events.Click(tabs[2]->gameObject());
    EXPECT_EQ(events, (std::vector<std::string>{"2-"}));
    EXPECT_FALSE(group->AnyTogglesOn());

    tabs[1]->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(tabs[1]->isOn());
    EXPECT_EQ(events.size(), 1u);  // no callback
}

TEST(InputField, TheCharacterLimitCountsCharactersNotBytes) {
    UiFixture ui;
    InputField* field = ui.ImageAt("NameInputField", ui.root())->gameObject()->AddComponent<InputField>();
    Text* label = ui.Element("Text", field->transform())->gameObject()->AddComponent<Text>();
    field->SetTextComponent(label);
    field->SetCharacterLimit(6);
    std::vector<std::string> changes, ends;
    field->onValueChanged.AddListener(field, [&](const std::string& s) { changes.push_back(s); });
    field->onEndEdit.AddListener(field, [&](const std::string& s) { ends.push_back(s); });

    // Six characters are 18 bytes here; a limit of six bytes would have kept two.
    field->SetText("骑手小明的摩托车");  // eight characters, 24 bytes
    EXPECT_EQ(field->text(), "骑手小明的摩");
    EXPECT_EQ(label->text(), "骑手小明的摩");

    LogCapture log;
    EXPECT_FALSE(field->TypeText("x"));  // not focused: the keyboard is not up
    EXPECT_TRUE(log.Contains("not focused"));

    ASSERT_TRUE(ui.events.Click(field->gameObject()).delivered);
    EXPECT_TRUE(field->isFocused());
    // Each deletion removes a whole character, not a byte, which leaves four.
    EXPECT_TRUE(field->DeleteBackward());
    EXPECT_TRUE(field->DeleteBackward());
    // Two places are free, so "AB" goes in and the last two characters are dropped.
    EXPECT_TRUE(field->TypeText("AB车手"));
    EXPECT_EQ(field->text(), "骑手小明AB");
    EXPECT_TRUE(ends.empty());

    // A tap elsewhere ends the edit once.
    ui.FullScreen("Background")->transform()->SetAsFirstSibling();
    ui.events.ClickAt({10, 10});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"骑手小明AB"}));
    EXPECT_EQ(changes.back(), "骑手小明AB");
}

TEST(InputField, ContentTypesRefuseCharactersTheyDoNotTake) {
    UiFixture ui;
    InputField* field = ui.ImageAt("Field", ui.root())->gameObject()->AddComponent<InputField>();
    field->SetContentType(InputField::ContentType::IntegerNumber);
    // A minus is taken at the start alone, so the letter and the second minus drop out.
    field->SetText("-12a3-4");
    EXPECT_EQ(field->text(), "-1234");
    field->SetContentType(InputField::ContentType::DecimalNumber);
    field->SetText("3.1.4");
    EXPECT_EQ(field->text(), "3.14");
    field->SetContentType(InputField::ContentType::Standard);
    field->SetText("two\nlines");
    EXPECT_EQ(field->text(), "twolines");

    // Return ends the edit of a single-line field.
    std::vector<std::string> ends;
    field->onEndEdit.AddListener(field, [&](const std::string& s) { ends.push_back(s); });
    field->ActivateInputField();
    // The tap is noticed when the world steps, so ends is checked after Step.
    ui.world.Get<InputState>().TapKey(KeyCode::Return);
    ui.world.Step(1.0f / 60.0f);
    EXPECT_EQ(ends, (std::vector<std::string>{"twolines"}));
}

TEST(Slider, ValuesAreClampedAndRoundedAndOnlyChangesAreReported) {
    UiFixture ui;
    Slider* s = ui.ImageAt("Slider", ui.root(), {}, {400, 40})->gameObject()->AddComponent<Slider>();
    RectTransform* fillArea = ui.Element("FillArea", s->transform(), {}, {400, 40});
    // Stretched anchors with no size delta make the area follow the slider's 400 width. The fill's
    // size delta is zero too, so its width comes from its anchors: 0.3 of 400 is 120.
    fillArea->SetAnchors(Vector2::zero(), Vector2::one());
    fillArea->SetSizeDelta(Vector2::zero());
    RectTransform* fill = ui.Element("Fill", fillArea);
    fill->SetSizeDelta(Vector2::zero());
    s->SetFillRect(fill);
    std::vector<float> reported;
    s->onValueChanged.AddListener(s, [&](float v) { reported.push_back(v); });
    s->SetMinValue(0);
    s->SetMaxValue(10);
    // 12 is clamped to 10 and reported, 10 changes nothing, -3 becomes 0, 2.6 rounds to 3, and 3.4
    // rounds to 3 again and stays silent.
    s->SetValue(12);
    s->SetValue(10);
    s->SetValue(-3);
    s->SetWholeNumbers(true);
    s->SetValue(2.6f);
    s->SetValue(3.4f);
    EXPECT_EQ(reported, (std::vector<float>{10, 0, 3}));
    EXPECT_FLOAT_EQ(s->normalizedValue(), 0.3f);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.3f);
    EXPECT_FLOAT_EQ(fill->rect().width, 120.0f);

    s->SetMaxValue(2);  // the value follows the range
    EXPECT_EQ(s->value(), 2.0f);
    // A press sets the value under the pointer: three quarters along the bar.
    s->SetMaxValue(100);
    // The 400 wide bar is centred at x 375, so it starts at 175 and this point is 300 along: 300 /
    // 400 of 100 is 75.
    ui.events.ClickAt({375 - 200 + 300, 667});
    EXPECT_EQ(s->value(), 75.0f);
}

TEST(Dropdown, TheValueStaysInsideTheOptionsAndTheCaptionFollowsIt) {
    UiFixture ui;
    Dropdown* d = ui.ImageAt("Dropdown", ui.root(), {}, {300, 60})->gameObject()->AddComponent<Dropdown>();
    Text* caption = ui.Element("Label", d->transform())->gameObject()->AddComponent<Text>();
    d->SetCaptionText(caption);
    std::vector<int> values;
    d->onValueChanged.AddListener(d, [&](int v) { values.push_back(v); });
    // Adding options fills the caption but reports nothing: values holds 2 and 0 alone at the end.
    d->AddOptions({"activityInfo", "tryRewardInfo", "AIUseTimePerFrame"});
    EXPECT_EQ(caption->text(), "activityInfo");
    d->SetValue(7);
    EXPECT_EQ(d->value(), 2);
    EXPECT_EQ(caption->text(), "AIUseTimePerFrame");
    // Moves to 1 silently, so choosing 0 below is a real change and is reported.
    d->SetValueWithoutNotify(1);
    EXPECT_EQ(caption->text(), "tryRewardInfo");

    ui.events.Click(d->gameObject());
    EXPECT_TRUE(d->isExpanded());
    d->ChooseOption(0);
    EXPECT_FALSE(d->isExpanded());
    EXPECT_EQ(values, (std::vector<int>{2, 0}));
}
