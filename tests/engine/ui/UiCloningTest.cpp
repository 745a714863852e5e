/*
 * Checks that instantiating a piece of interface gives a working copy with the same settings and
 * with its references sorted out. What the original holds inside the copied tree must point at the
 * matching object in the copy, and what it holds outside must stay as it is. Each test sets up an
 * original, copies it, then reads the copy back or clicks it. Listeners added at run time,
 * velocity and event trigger entries are state that the copy is expected to start without. Float
 * values are compared exactly, because a copied setting has gone through no arithmetic.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/assets/CloneRegistry.h"
#include "engine/assets/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LocalizationService.h"
#include "engine/ui/Localize.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Outline.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;
using engine::testing::UiFixture;

namespace {

// A list row's own behaviour, as a page gives its rows; it is copied with them.
class RowView : public Behaviour {
  public:
    // Points at a list owned by the test. Original and copy share it, so their calls end up in one
    // sequence.
    std::vector<std::string>* log = nullptr;
    // The object's name goes into the entry, which tells a call on the original from a call on a
    // copy.
    void OnBuy() { log->push_back(gameObject()->GetName() + " bought"); }
};

// A behaviour no copy function was registered for.
class Marker : public Behaviour {
  public:
    std::vector<std::string>* log = nullptr;
    void Hit() { log->push_back("marker"); }
};

// Lives outside the row, so a copied button has to go on calling this same object.
class ShopPage : public Behaviour {
  public:
    std::vector<std::string>* log = nullptr;
    void OnAnyBuy() { log->push_back("page"); }
};

// Builds one list row with an image, a title and a buy button whose label is nested one level
// deeper. The members point at the originals, for comparing them with a copy or changing them
// before one is made.
struct Shop : UiFixture {
    RectTransform* list;
    RectTransform* row;
    Image* background;
    Text* title;
    Button* buy;
    Text* buyLabel;

    Shop() {
        // Must be registered before the first copy, since a behaviour without a copy function is
        // left out, as Marker shows. Only the log pointer needs copying, so the context goes
        // unused.
        CloneRegistry::Register<RowView>(
            [](const RowView& from, RowView& to, const CloneContext&) { to.log = from.log; });
        list = Element("List", root(), {}, {600, 1200});
        row = Element("Row", list);
        row->SetPivot({0.5f, 1.0f});
        // Stretched across the top edge of the list: 600 - 40 = 560 wide, with a height of 120
        // that does not depend on the list.
        row->SetAnchors({0, 1}, {1, 1});
        row->SetSizeDelta({-40, 120});
        row->SetAnchoredPosition({0, -20});
        row->SetLocalScale({0.9f, 0.9f, 1.0f});
        background = row->gameObject()->AddComponent<Image>();
        background->SetSprite(Sprite::Make("row_bg", 64, 32));
        background->SetColor({0.2f, 0.4f, 0.6f, 0.8f});
        background->SetType(Image::Type::Filled);
        background->SetFillMethod(Image::FillMethod::Horizontal);
        background->SetFillAmount(0.25f);
        background->SetFillOrigin(1);
        background->SetFillClockwise(false);
        background->SetPreserveAspect(true);

        title = Element("Title", row, {-100, -30}, {300, 40})->gameObject()->AddComponent<Text>();
        title->SetText("<b>Dirt</b> bike");
        title->SetFont("Impact");
        title->SetFontSize(28);
        title->SetFontStyle(Text::FontStyle::Italic);
        title->SetAlignment(TextAnchor::MiddleRight);
        title->SetSupportRichText(false);
        title->SetLineSpacing(1.5f);
        title->SetHorizontalOverflow(Text::HorizontalWrap::Overflow);
        title->SetVerticalOverflow(Text::VerticalWrap::Overflow);
        title->SetResizeTextForBestFit(true);
        title->SetColor({1, 0.5f, 0, 1});
        title->SetRaycastTarget(false);

        // AddComponent returns the new component, so the chain goes back through gameObject() to
        // put the button on the same object as its image.
        buy = Element("Buy", row, {200, -60}, {160, 80})
                  ->gameObject()
                  ->AddComponent<Image>()
                  ->gameObject()
                  ->AddComponent<Button>();
        buyLabel = Element("Label", buy->transform())->gameObject()->AddComponent<Text>();
        buyLabel->SetText("Buy");
        // The label, not the button's own image, is the target. A copy that simply took the image
        // beside it, or kept the original's label, would be noticed.
        buy->SetTargetGraphic(buyLabel);
        buy->SetTransition(Selectable::Transition::SpriteSwap);
        // Four values are changed and read back from the copy.
        Selectable::ColorBlock colors;
        colors.normalColor = {0.9f, 0.9f, 0.1f, 1};
        colors.pressedColor = {0.5f, 0.5f, 0.1f, 1};
        colors.colorMultiplier = 2.0f;
        colors.fadeDuration = 0.3f;
        buy->SetColors(colors);
    }

    // The copy goes under the same list and keeps the same placement, so it lies exactly over the
    // original until a test moves it.
    GameObject* CopyRow() { return Instantiate(row->gameObject(), list); }
};

TEST(UiCloning, ACopiedRowKeepsItsPlacementLookAndButtonWithTheTargetGraphicInsideTheCopy) {
    Shop ui;
    GameObject* copy = ui.CopyRow();
    ASSERT_NE(copy, nullptr);
    // The copy is told apart by the suffix added to its name, and the log entries below rely on
    // that.
    EXPECT_EQ(copy->GetName(), "Row(Clone)");
    EXPECT_EQ(copy->transform()->parent(), ui.list);
    // Title and Buy; the label counts as a child of Buy.
    ASSERT_EQ(copy->transform()->childCount(), 2u);

    RectTransform* rt = RectTransform::Of(copy->transform());
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->anchorMin(), Vector2(0, 1));
    EXPECT_EQ(rt->anchorMax(), Vector2(1, 1));
    EXPECT_EQ(rt->pivot(), Vector2(0.5f, 1));
    EXPECT_EQ(rt->sizeDelta(), Vector2(-40, 120));
    EXPECT_EQ(rt->anchoredPosition(), Vector2(0, -20));
    EXPECT_EQ(rt->localScale(), Vector3(0.9f, 0.9f, 1));
    // Same parent and same anchored values must also work out to the same size and place.
    EXPECT_EQ(rt->rect(), ui.row->rect());
    EXPECT_EQ(rt->position(), ui.row->position());

    auto* image = copy->GetComponent<Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->sprite(), ui.background->sprite());
    EXPECT_EQ(image->color(), Color(0.2f, 0.4f, 0.6f, 0.8f));
    EXPECT_EQ(image->type(), Image::Type::Filled);
    EXPECT_EQ(image->fillMethod(), Image::FillMethod::Horizontal);
    EXPECT_EQ(image->fillAmount(), 0.25f);
    EXPECT_EQ(image->fillOrigin(), 1);
    EXPECT_FALSE(image->fillClockwise());
    EXPECT_TRUE(image->preserveAspect());
    // Not set on the original, so this checks the initial value; the title below has it switched
    // off and covers the other case.
    EXPECT_TRUE(image->raycastTarget());

    Transform* titleCopy = copy->transform()->Find("Title");
    // Stops here when the child is missing, because the lines below dereference it.
    ASSERT_NE(titleCopy, nullptr);
    auto* text = titleCopy->gameObject()->GetComponent<Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "<b>Dirt</b> bike");
    EXPECT_EQ(text->font(), "Impact");
    EXPECT_EQ(text->fontSize(), 28);
    EXPECT_EQ(text->fontStyle(), Text::FontStyle::Italic);
    EXPECT_EQ(text->alignment(), TextAnchor::MiddleRight);
    EXPECT_FALSE(text->supportRichText());
    EXPECT_EQ(text->lineSpacing(), 1.5f);
    EXPECT_EQ(text->horizontalOverflow(), Text::HorizontalWrap::Overflow);
    EXPECT_EQ(text->verticalOverflow(), Text::VerticalWrap::Overflow);
    EXPECT_TRUE(text->resizeTextForBestFit());
    EXPECT_EQ(text->color(), Color(1, 0.5f, 0, 1));
    EXPECT_FALSE(text->raycastTarget());
    EXPECT_EQ(RectTransform::Of(titleCopy)->anchoredPosition(), Vector2(-100, -30));
    EXPECT_EQ(RectTransform::Of(titleCopy)->sizeDelta(), Vector2(300, 40));

    Transform* buyCopy = copy->transform()->Find("Buy");
    ASSERT_NE(buyCopy, nullptr);
    auto* button = buyCopy->gameObject()->GetComponent<Button>();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->interactable());
    EXPECT_EQ(button->transition(), Selectable::Transition::SpriteSwap);
    EXPECT_EQ(button->colors().normalColor, Color(0.9f, 0.9f, 0.1f, 1));
    EXPECT_EQ(button->colors().pressedColor, Color(0.5f, 0.5f, 0.1f, 1));
    EXPECT_EQ(button->colors().colorMultiplier, 2.0f);
    EXPECT_EQ(button->colors().fadeDuration, 0.3f);
    Text* labelCopy = buyCopy->Find("Label")->gameObject()->GetComponent<Text>();
    ASSERT_NE(labelCopy, nullptr);
    // The reference has moved to the label inside the copy.
    EXPECT_EQ(button->targetGraphic(), labelCopy);
    EXPECT_EQ(labelCopy->text(), "Buy");
    EXPECT_EQ(ui.buy->targetGraphic(), ui.buyLabel);  // the original is untouched
}

TEST(UiCloning, TheCopiedButtonCallsTheCopiesOfItsBindingsAndLeavesRunTimeListenersBehind) {
    Shop ui;
    std::vector<std::string> log;
    RowView* view = ui.row->gameObject()->AddComponent<RowView>();
    view->log = &log;
    // Bindings are added in five kinds, and the row is copied once with them in place. The marker
    // sits on the row, but no copy function was registered for it.
    Marker* marker = ui.row->gameObject()->AddComponent<Marker>();  // inside, but never copied
    marker->log = &log;
    ShopPage* page = ui.world.CreateGameObject("ShopPage")->AddComponent<ShopPage>();
    page->log = &log;
    // Object and method are given separately, so the binding can be aimed at another object of the
    // same type.
    ui.buy->onClick.AddPersistentListener(view, &RowView::OnBuy);      // inside: to the copy's view
    ui.buy->onClick.AddPersistentListener(page, &ShopPage::OnAnyBuy);  // outside: still the page
    // The owner does have a copy, but the function is a closure over this test's log and holds
    // nothing that could be pointed at the copy.
    ui.buy->onClick.AddPersistentListener(ui.buy, [&log] { log.push_back("function"); });  // cannot move
    ui.buy->onClick.AddPersistentListener(marker, &Marker::Hit);  // its owner has no copy
    // The same owner and the same kind of function as a plain listener, which is not carried over
    // either.
    ui.buy->onClick.AddListener(ui.buy, [&log] { log.push_back("run time"); });

    GameObject* copy = ui.CopyRow();
    ASSERT_NE(copy, nullptr);
    // The row is 108 units high after its scale of 0.9 and now starts 280 lower, so the two buy
    // buttons no longer share a spot and the click lands on the copy.
    RectTransform::Of(copy->transform())->SetAnchoredPosition({0, -300});  // below the original
    EXPECT_EQ(copy->GetComponent<Marker>(), nullptr);
    GameObject* copyBuy = copy->transform()->Find("Buy")->gameObject();
    Button* copyButton = copyBuy->GetComponent<Button>();
    // Of five bindings two remain, the view and the page. Both counts are 2, so no run-time
    // listener came along.
    EXPECT_EQ(copyButton->onClick.listenerCount(), 2u);
    EXPECT_EQ(copyButton->onClick.persistentListenerCount(), 2u);

    ClickResult r = ui.events.Click(copyBuy);
    EXPECT_TRUE(r.delivered) << r.reason;
    EXPECT_EQ(r.receiver, copyBuy);
    // The entry carries the copy's name, so its own view was called, and the order of the bindings
    // is kept.
    EXPECT_EQ(log, (std::vector<std::string>{"Row(Clone) bought", "page"}));

    // The copy's bindings are its own: clearing its run-time listeners keeps them, and the
    // original keeps all of its own.
    copyButton->onClick.RemoveAllListeners();
    // Emptied before each click, so a comparison sees only what that click caused.
    log.clear();
    ui.events.Click(copyBuy);
    EXPECT_EQ(log, (std::vector<std::string>{"Row(Clone) bought", "page"}));
    log.clear();
    ASSERT_TRUE(ui.events.Click(ui.buy->gameObject()).delivered);
    // The original still calls its five listeners in the order they were added.
    EXPECT_EQ(log, (std::vector<std::string>{"Row bought", "page", "function", "marker", "run time"}));

    // A copy of a copy goes on binding to its own row.
    GameObject* second = Instantiate(copy, ui.list);
    ASSERT_NE(second, nullptr);
    // Below both the original at -20 and the first copy at -300, for the same reason as before.
    RectTransform::Of(second->transform())->SetAnchoredPosition({0, -600});
    log.clear();
    ASSERT_TRUE(ui.events.Click(second->transform()->Find("Buy")->gameObject()).delivered);
    // The suffix is added once more, which shows that the call reached the second copy's view and
    // not the first one's.
    EXPECT_EQ(log, (std::vector<std::string>{"Row(Clone)(Clone) bought", "page"}));

    // Once the row's view is gone, the original's binding to it is skipped and a new copy
    // leaves it out.
    ui.world.DestroyImmediate(view);
    GameObject* third = Instantiate(ui.row->gameObject(), ui.list);
    // Only the page is left: the view is destroyed, the marker has no copy, and neither function
    // can move.
    EXPECT_EQ(third->transform()->Find("Buy")->gameObject()->GetComponent<Button>()->onClick.listenerCount(),
              1u);
}

// The page's toggle group lies outside the copied item and the other group sits on the item
// itself, so the two toggles test both sides of the rule in one copy. The remaining controls each
// hold references to parts inside the item.
TEST(UiCloning, ControlsPointAtTheCopiesOfWhatTheyHoldInsideAndKeepWhatLiesOutside) {
    UiFixture ui;
    ToggleGroup* pageTabs = ui.Element("Tabs", ui.root())->gameObject()->AddComponent<ToggleGroup>();
    // Lets the group have no toggle on, which is how the tab starts.
    pageTabs->SetAllowSwitchOff(true);
    RectTransform* item = ui.Element("Item", ui.root(), {}, {700, 900});
    // On the root of what is copied, so the copy brings a group of its own.
    ToggleGroup* itemGroup = item->gameObject()->AddComponent<ToggleGroup>();
    itemGroup->SetAllowSwitchOff(true);

    Toggle* tab = ui.ImageAt("Tab", item, {-200, 300})->gameObject()->AddComponent<Toggle>();
    // Switched off before it joins the group, and without calling listeners.
    tab->SetIsOnWithoutNotify(false);
    tab->SetGroup(pageTabs);
    Image* mark = ui.ImageAt("Mark", tab->transform());
    tab->SetGraphic(mark);
    Toggle* option = ui.ImageAt("Option", item, {200, 300})->gameObject()->AddComponent<Toggle>();
    option->SetIsOnWithoutNotify(false);
    option->SetGroup(itemGroup);
    option->SetInteractable(false);

    Slider* volume = ui.ImageAt("Volume", item, {0, 150}, {400, 40})->gameObject()->AddComponent<Slider>();
    RectTransform* fill = ui.Element("Fill", volume->transform());
    volume->SetFillRect(fill);
    volume->SetDirection(Slider::Direction::RightToLeft);
    volume->SetWholeNumbers(true);
    // The range is in place before the value, so 7 lies between 2 and 10 when it is given.
    volume->SetMaxValue(10);
    volume->SetMinValue(2);
    volume->SetValue(7);

    InputField* name = ui.ImageAt("Name", item, {0, 0})->gameObject()->AddComponent<InputField>();
    Text* typed = ui.Element("Text", name->transform())->gameObject()->AddComponent<Text>();
    Text* hint = ui.Element("Hint", name->transform())->gameObject()->AddComponent<Text>();
    name->SetTextComponent(typed);
    name->SetPlaceholder(hint);
    name->SetContentType(InputField::ContentType::Alphanumeric);
    name->SetLineType(InputField::LineType::MultiLineNewline);
    name->SetCharacterLimit(6);
    // Six letters and digits: just within the limit of 6 and allowed by the content type, so the
    // text is kept whole.
    name->SetText("Rider1");

    Dropdown* mode = ui.ImageAt("Mode", item, {0, -150})->gameObject()->AddComponent<Dropdown>();
    Text* caption = ui.Element("Caption", mode->transform())->gameObject()->AddComponent<Text>();
    mode->SetCaptionText(caption);
    SpritePtr hardIcon = Sprite::Make("icon_hard", 16, 16);
    mode->SetOptions({{"Easy", nullptr}, {"Hard", hardIcon}});
    // Index 1 is Hard. The caption is filled from the chosen option, and the copy's caption is
    // checked for that word later.
    mode->SetValue(1);

    ScrollRect* scroll =
        ui.ImageAt("Scroll", item, {0, -350}, {600, 200})->gameObject()->AddComponent<ScrollRect>();
    RectTransform* viewport = ui.Element("Viewport", scroll->transform(), {}, {600, 200});
    RectTransform* content = ui.Element("Content", viewport, {}, {600, 800});
    scroll->SetViewport(viewport);
    scroll->SetContent(content);
    scroll->SetHorizontal(false);
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    scroll->SetElasticity(0.3f);
    scroll->SetInertia(false);
    scroll->SetDecelerationRate(0.5f);
    // Motion rather than a setting: the copy is expected to start at rest even though this was
    // given just before copying.
    scroll->SetVelocity({0, 400});

    GameObject* copy = Instantiate(item->gameObject(), ui.root());
    ASSERT_NE(copy, nullptr);
    // Paths start at the copy's root, so nothing found this way can belong to the original. The
    // result of Find is used unchecked, so a path has to exist in the copy.
    auto find = [&](const char* path) { return copy->transform()->Find(path)->gameObject(); };

    Toggle* tabCopy = find("Tab")->GetComponent<Toggle>();
    EXPECT_FALSE(tabCopy->isOn());
    EXPECT_EQ(tabCopy->group(), pageTabs);  // the page's group now has both
    EXPECT_EQ(tabCopy->graphic(), find("Tab/Mark")->GetComponent<Image>());
    // Holding the group is not enough: the copied tab has also joined it, beside the original.
    EXPECT_EQ(pageTabs->toggles().size(), 2u);
    Toggle* optionCopy = find("Option")->GetComponent<Toggle>();
    // The inner group was swapped for the copy's own.
    EXPECT_EQ(optionCopy->group(), copy->GetComponent<ToggleGroup>());
    EXPECT_FALSE(optionCopy->interactable());
    EXPECT_TRUE(copy->GetComponent<ToggleGroup>()->allowSwitchOff());
    // The copied option did not join the original's group, which still holds its single toggle.
    EXPECT_EQ(itemGroup->toggles().size(), 1u);

    Slider* volumeCopy = find("Volume")->GetComponent<Slider>();
    EXPECT_EQ(volumeCopy->fillRect(), RectTransform::Of(find("Volume/Fill")->transform()));
    EXPECT_EQ(volumeCopy->direction(), Slider::Direction::RightToLeft);
    EXPECT_TRUE(volumeCopy->wholeNumbers());
    EXPECT_EQ(volumeCopy->minValue(), 2.0f);
    EXPECT_EQ(volumeCopy->maxValue(), 10.0f);
    EXPECT_EQ(volumeCopy->value(), 7.0f);
    // The fill's anchors are derived from value, range and direction, so equal anchors show that
    // the copied slider draws the same state.
    EXPECT_EQ(volumeCopy->fillRect()->anchorMin(), fill->anchorMin());

    InputField* nameCopy = find("Name")->GetComponent<InputField>();
    EXPECT_EQ(nameCopy->text(), "Rider1");
    EXPECT_EQ(nameCopy->characterLimit(), 6);
    EXPECT_EQ(nameCopy->contentType(), InputField::ContentType::Alphanumeric);
    EXPECT_EQ(nameCopy->lineType(), InputField::LineType::MultiLineNewline);
    EXPECT_EQ(nameCopy->textComponent(), find("Name/Text")->GetComponent<Text>());
    EXPECT_EQ(nameCopy->placeholder(), find("Name/Hint")->GetComponent<Text>());
    // Focus belongs to the field being typed in and does not start in a copy.
    EXPECT_FALSE(nameCopy->isFocused());

    Dropdown* modeCopy = find("Mode")->GetComponent<Dropdown>();
    ASSERT_EQ(modeCopy->options().size(), 2u);
    EXPECT_EQ(modeCopy->options()[1].text, "Hard");
    // The icon is shared and not duplicated: it lies outside the copied tree like any other asset.
    EXPECT_EQ(modeCopy->options()[1].image, hardIcon);
    EXPECT_EQ(modeCopy->value(), 1);
    EXPECT_EQ(modeCopy->captionText(), find("Mode/Caption")->GetComponent<Text>());
    EXPECT_EQ(modeCopy->captionText()->text(), "Hard");

    ScrollRect* scrollCopy = find("Scroll")->GetComponent<ScrollRect>();
    EXPECT_EQ(scrollCopy->viewport(), RectTransform::Of(find("Scroll/Viewport")->transform()));
    EXPECT_EQ(scrollCopy->content(), RectTransform::Of(find("Scroll/Viewport/Content")->transform()));
    EXPECT_FALSE(scrollCopy->horizontal());
    EXPECT_TRUE(scrollCopy->vertical());
    EXPECT_EQ(scrollCopy->movementType(), ScrollRect::MovementType::Clamped);
    EXPECT_EQ(scrollCopy->elasticity(), 0.3f);
    EXPECT_FALSE(scrollCopy->inertia());
    EXPECT_EQ(scrollCopy->decelerationRate(), 0.5f);
    EXPECT_EQ(scrollCopy->velocity(), Vector2::zero());

    // The copied tab works in the page's group: turning it on turns the original off.
    tab->SetIsOn(true);
    // The click goes through the event system, so the copied tab is also shown to receive
    // pointers.
    ASSERT_TRUE(ui.events.Click(find("Tab")).delivered);
    EXPECT_TRUE(tabCopy->isOn());
    // The original was turned off through the shared group, without being touched itself.
    EXPECT_FALSE(tab->isOn());
}

// Covers components that mostly hold plain settings. The values given differ from one another
// where they could be mixed up, and a few are left unset to check that the copy agrees on those
// too.
TEST(UiCloning, LayoutGroupsFittersEffectsMasksAndTermsKeepTheirSettings) {
    UiFixture ui;
    // A reference into the world's service, so the language change at the end reaches the label
    // and its copy.
    Localization& terms = ui.world.Get<LocalizationService>().terms();
    terms.LoadFromString("term,EN,CN\nStageX,Stage {0},第{0}关\n");
    RectTransform* panel = ui.Element("Panel", ui.root(), {}, {600, 600});
    CanvasGroup* group = panel->gameObject()->AddComponent<CanvasGroup>();
    group->SetAlpha(0.5f);
    group->SetBlocksRaycasts(false);
    group->SetIgnoreParentGroups(true);
    auto* column = panel->gameObject()->AddComponent<VerticalLayoutGroup>();
    // Four different sides, so a swapped pair would show in the comparison.
    column->SetPadding({4, 6, 8, 10});
    column->SetChildAlignment(TextAnchor::LowerCenter);
    column->SetSpacing(12);
    column->SetChildControlHeight(false);
    column->SetChildForceExpandWidth(false);
    column->SetChildScaleHeight(true);
    column->SetReverseArrangement(true);
    auto* fitter = panel->gameObject()->AddComponent<ContentSizeFitter>();
    // Only the vertical fit is set; the horizontal one is checked below to still be unconstrained.
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    panel->gameObject()->AddComponent<Mask>()->SetShowMaskGraphic(false);
    // The entry holds a function, which has no counterpart in a copy, so the copied trigger is
    // expected to be there but empty.
    panel->gameObject()->AddComponent<EventTrigger>()->AddEntry(EventTriggerType::PointerDown, panel,
                                                                [](PointerEventData&) {});

    Text* label = ui.Element("Stage", panel)->gameObject()->AddComponent<Text>();
    Localize* localize = label->gameObject()->AddComponent<Localize>();
    // The argument goes with the term: the copy needs both to work out "Stage 7" for itself.
    localize->SetTerm("StageX");
    localize->SetFormatArgs({"7"});
    Outline* outline = label->gameObject()->AddComponent<Outline>();
    outline->SetEffectColor({1, 0, 0, 1});
    outline->SetEffectDistance({2, -2});
    outline->SetUseGraphicAlpha(false);
    LayoutElement* element = label->gameObject()->AddComponent<LayoutElement>();
    // The minimum width is left alone and reads back as -1 from the copy.
    element->SetPreferredHeight(64);
    element->SetFlexibleWidth(1);
    element->SetLayoutPriority(3);

    GameObject* copy = Instantiate(panel->gameObject(), ui.root());
    ASSERT_NE(copy, nullptr);

    auto* groupCopy = copy->GetComponent<CanvasGroup>();
    EXPECT_EQ(groupCopy->alpha(), 0.5f);
    EXPECT_TRUE(groupCopy->interactable());
    EXPECT_FALSE(groupCopy->blocksRaycasts());
    EXPECT_TRUE(groupCopy->ignoreParentGroups());
    auto* columnCopy = copy->GetComponent<VerticalLayoutGroup>();
    // The parentheses keep the commas inside the braces from being read as extra macro arguments.
    EXPECT_EQ(columnCopy->padding(), (RectOffset{4, 6, 8, 10}));
    EXPECT_EQ(columnCopy->childAlignment(), TextAnchor::LowerCenter);
    EXPECT_EQ(columnCopy->spacing(), 12.0f);
    EXPECT_FALSE(columnCopy->childControlHeight());
    EXPECT_TRUE(columnCopy->childControlWidth());
    EXPECT_FALSE(columnCopy->childForceExpandWidth());
    EXPECT_TRUE(columnCopy->childScaleHeight());
    EXPECT_TRUE(columnCopy->reverseArrangement());
    EXPECT_EQ(copy->GetComponent<ContentSizeFitter>()->verticalFit(),
              ContentSizeFitter::FitMode::PreferredSize);
    EXPECT_EQ(copy->GetComponent<ContentSizeFitter>()->horizontalFit(),
              ContentSizeFitter::FitMode::Unconstrained);
    EXPECT_FALSE(copy->GetComponent<Mask>()->showMaskGraphic());
    ASSERT_NE(copy->GetComponent<EventTrigger>(), nullptr);
    // The component itself was copied, as the line above checks; only its entries stay behind.
    EXPECT_TRUE(copy->GetComponent<EventTrigger>()->triggers().empty());

    GameObject* labelCopy = copy->transform()->Find("Stage")->gameObject();
    EXPECT_EQ(labelCopy->GetComponent<Localize>()->term(), "StageX");
    EXPECT_EQ(labelCopy->GetComponent<Localize>()->formatArgs(), (std::vector<std::string>{"7"}));
    // English is still the language here, so {0} in "Stage {0}" becomes 7.
    EXPECT_EQ(labelCopy->GetComponent<Text>()->text(), "Stage 7");
    auto* outlineCopy = labelCopy->GetComponent<Outline>();
    EXPECT_EQ(outlineCopy->effectColor(), Color(1, 0, 0, 1));
    EXPECT_EQ(outlineCopy->effectDistance(), Vector2(2, -2));
    EXPECT_FALSE(outlineCopy->useGraphicAlpha());
    auto* elementCopy = labelCopy->GetComponent<LayoutElement>();
    EXPECT_EQ(elementCopy->preferredHeight(), 64.0f);
    EXPECT_EQ(elementCopy->flexibleWidth(), 1.0f);
    EXPECT_EQ(elementCopy->minWidth(), -1.0f);
    EXPECT_EQ(elementCopy->layoutPriority(), 3);

    // The copy's term follows the language as the original's does.
    terms.SetLanguage("CN");
    // The copied text changes by itself, so the copy listens for the language on its own and still
    // has its argument.
    EXPECT_EQ(labelCopy->GetComponent<Text>()->text(), "第7关");
}

}  // namespace
