/*
 * Checks which object receives a tap when graphics overlap, are masked, sit under canvas groups or
 * belong to different canvases. Tests build a hierarchy, call Click with a path or an object, and
 * read the ClickResult: whether a handler took the click, which object was the receiver, what
 * covered the target, and a reason in words. Later siblings are drawn over earlier ones, so the
 * order in which elements are created is part of the setup. Click counters passed to ButtonAt
 * confirm that a reported delivery, or the lack of one, matches what the buttons did.
 */
#include <gtest/gtest.h>

#include <functional>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"

using namespace engine;
using engine::testing::UiFixture;

namespace {

// The hub as the screens build it: a popup, the input lock's full-screen mask over it, and a page
// created after the mask (so drawn over it).
struct Hub : UiFixture {
    // The buttons are given the addresses of these counters, so a Hub has to stay where it was
    // built.
    int popupClicks = 0;
    int pageClicks = 0;
    Image* mask;
    Hub() {
        FullScreen("Background");
        Transform* popup = Element("Popup", root(), {0, 0}, {600, 400});
        ButtonAt("OkButton", popup, {0, -100}, &popupClicks);
        mask = FullScreen("TouchMask");
        // This covers the screen above the popup and the mask but has no graphic of its own, so
        // taps beside its button pass through it.
        Transform* page = Element("Page", root(), {0, 0}, {750, 1334});
        ButtonAt("GoButton", page, {0, 300}, &pageClicks);
    }
};

struct Case {
    const char* name;
    std::function<void(Hub&)> setup;
    const char* target;
    bool delivered;
    const char* blockedBy;  // path, or "" for none
    const char* reason;     // fragment of the reason, or "" when delivered
};

}  // namespace

TEST(HitTest, FullScreenMaskBlocksWhatIsUnderItAndNotWhatIsOverIt) {
    const Case cases[] = {
        {"mask blocks the popup under it", [](Hub&) {}, "Canvas/Popup/OkButton", false, "Canvas/TouchMask",
         "covered by 'Canvas/TouchMask'"},
        {"page created after the mask is over it", [](Hub&) {}, "Canvas/Page/GoButton", true, "", ""},
        {"hidden mask", [](Hub& h) { h.mask->gameObject()->SetActive(false); }, "Canvas/Popup/OkButton", true,
         "", ""},
        {"mask not a raycast target", [](Hub& h) { h.mask->SetRaycastTarget(false); },
         "Canvas/Popup/OkButton", true, "", ""},
        {"mask image disabled", [](Hub& h) { h.mask->SetEnabled(false); }, "Canvas/Popup/OkButton", true, "",
         ""},
        {"mask under a group that lets rays through",
         [](Hub& h) { h.mask->gameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false); },
         "Canvas/Popup/OkButton", true, "", ""},
        {"transparent mask still blocks", [](Hub& h) { h.mask->SetColor(Color::clear()); },
         "Canvas/Popup/OkButton", false, "Canvas/TouchMask", "covered by"},
        {"mask moved to the top covers the page", [](Hub& h) { h.mask->transform()->SetAsLastSibling(); },
         "Canvas/Page/GoButton", false, "Canvas/TouchMask", "covered by"},
        {"inactive target", [](Hub& h) { h.world.Find("Canvas/Page")->SetActive(false); },
         "Canvas/Page/GoButton", false, "", "is not active"},
        {"missing path", [](Hub&) {}, "Canvas/Page/NoSuchButton", false, "", "no object at"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hub hub;
        c.setup(hub);
        ClickResult r = hub.events.Click(c.target);
        EXPECT_EQ(r.delivered, c.delivered) << r.reason;
        // PathOf has to turn "no blocker" into an empty string, because rows without one hold "".
        EXPECT_EQ(EventSystem::PathOf(r.blockedBy), c.blockedBy);
        if (*c.reason)
            EXPECT_NE(r.reason.find(c.reason), std::string::npos) << r.reason;
        else
            EXPECT_EQ(r.reason, "");
        // The path picks the counter to read; the missing path falls to the page counter, which
        // must stay 0.
        bool popupTarget = std::string(c.target).find("Popup") != std::string::npos;
        EXPECT_EQ(popupTarget ? hub.popupClicks : hub.pageClicks, c.delivered ? 1 : 0);
    }
}

TEST(HitTest, AGuideDimLetsOnlyTheButtonLiftedAboveItThrough) {
    UiFixture ui;
    int shop = 0, garage = 0;
    Transform* menu = ui.Element("MainUI", ui.root(), {}, {750, 1334});
    Button* shopBtn = ui.ButtonAt("ShopBtn", menu, {-200, -500}, &shop);
    ui.ButtonAt("CarportBtn", menu, {200, -500}, &garage);

    // The guide panel: the dim first, the guided button lifted in at index 1, the finger on top.
    Transform* panel = ui.Element("FunctionGuidePanel", ui.root(), {}, {750, 1334});
    ui.FullScreen("Dim", panel);
    // As the topmost child it must not be a raycast target, or it would take taps from whatever it
    // points at.
    ui.ImageAt("FingerSprite", panel, {0, 300})->SetRaycastTarget(false);
    // Read before the move, since the index in the menu is lost once the parent has changed.
    int oldIndex = shopBtn->transform()->GetSiblingIndex();
    shopBtn->transform()->SetParent(panel, true);
    // The children are now Dim, ShopBtn, FingerSprite: the button is above the dim, so it takes
    // taps, and below the finger.
    shopBtn->transform()->SetSiblingIndex(1);

    ClickResult other = ui.events.Click("Canvas/MainUI/CarportBtn");
    EXPECT_FALSE(other.delivered);
    EXPECT_EQ(EventSystem::PathOf(other.blockedBy), "Canvas/FunctionGuidePanel/Dim");
    ClickResult guided = ui.events.Click("Canvas/FunctionGuidePanel/ShopBtn");
    EXPECT_TRUE(guided.delivered) << guided.reason;
    EXPECT_EQ(guided.receiver, shopBtn->gameObject());
    EXPECT_EQ(shop, 1);
    EXPECT_EQ(garage, 0);

    // The guide ends: the button goes back to its place and the panel goes.
    shopBtn->transform()->SetParent(menu, true);
    // ShopBtn was created first under the menu, so this puts it back at 0, ahead of CarportBtn.
    shopBtn->transform()->SetSiblingIndex(oldIndex);
    // The clicks follow at once with no world step, so the dim has to go immediately or it would
    // block them.
    ui.world.DestroyImmediate(panel->gameObject());
    EXPECT_TRUE(ui.events.Click("Canvas/MainUI/CarportBtn").delivered);
    EXPECT_TRUE(ui.events.Click("Canvas/MainUI/ShopBtn").delivered);
    EXPECT_EQ(shopBtn->transform()->GetSiblingIndex(), oldIndex);
}

TEST(HitTest, NonInteractableControlsSwallowTheClickWithoutActing) {
    struct Row {
        const char* name;
        std::function<void(UiFixture&, Button*)> setup;
        const char* reason;
    };
    const Row rows[] = {
        {"button not interactable", [](UiFixture&, Button* b) { b->SetInteractable(false); },
         "is not interactable"},
        {"group above not interactable",
         [](UiFixture& ui, Button*) {
             // The group sits on the panel, above the button, so the state has to be looked up
             // through the parents.
             ui.world.Find("Canvas/Panel")->AddComponent<CanvasGroup>()->SetInteractable(false);
         },
         "is not interactable"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        UiFixture ui;
        int panelClicks = 0, clicks = 0;
        // The panel is itself a button: a swallowed click must not reach it either.
        Button* panel = ui.ButtonAt("Panel", ui.root(), {}, &panelClicks, {600, 600});
        Button* b = ui.ButtonAt("Ok", panel->transform(), {}, &clicks);
        row.setup(ui, b);
        ClickResult r = ui.events.Click("Canvas/Panel/Ok");
        EXPECT_FALSE(r.delivered);
        // The receiver is named even though nothing was delivered, which tells a swallowed click
        // from one that missed.
        EXPECT_EQ(r.receiver, b->gameObject());
        EXPECT_NE(r.reason.find(row.reason), std::string::npos) << r.reason;
        EXPECT_EQ(clicks + panelClicks, 0);
    }
    // A group that ignores the groups above lets its controls work again.
    UiFixture ui;
    int clicks = 0;
    Transform* outer = ui.Element("Outer", ui.root(), {}, {600, 600});
    outer->gameObject()->AddComponent<CanvasGroup>()->SetInteractable(false);
    Transform* inner = ui.Element("Inner", outer, {}, {400, 400});
    // Inner's own interactable setting is left alone; ignoring its parents cuts off Outer's false.
    inner->gameObject()->AddComponent<CanvasGroup>()->SetIgnoreParentGroups(true);
    ui.ButtonAt("Ok", inner, {}, &clicks);
    EXPECT_TRUE(ui.events.Click("Canvas/Outer/Inner/Ok").delivered);
    EXPECT_EQ(clicks, 1);
}

TEST(HitTest, ClicksBubbleFromTheHitGraphicToTheButtonAbove) {
    UiFixture ui;
    int clicks = 0;
    Button* b = ui.ButtonAt("BuyBtn", ui.root(), {0, 0}, &clicks);
    Text* label = ui.Element("Label", b->transform(), {}, {160, 80})->gameObject()->AddComponent<Text>();
    label->SetText("Buy");
    // Created after the label, so it lies above it. It spans x -70 to -30, clear of the button's
    // centre.
    ui.ImageAt("Icon", b->transform(), {-50, 0}, {40, 40});

    ClickResult onButton = ui.events.Click("Canvas/BuyBtn");  // the label covers its centre
    EXPECT_TRUE(onButton.delivered) << onButton.reason;
    EXPECT_EQ(onButton.receiver, b->gameObject());
    ClickResult onIcon = ui.events.Click("Canvas/BuyBtn/Icon");
    EXPECT_TRUE(onIcon.delivered) << onIcon.reason;
    EXPECT_EQ(onIcon.receiver, b->gameObject());
    EXPECT_EQ(clicks, 2);

    // Without any raycast target the tap falls through to nothing.
    b->GetComponent<Image>()->SetRaycastTarget(false);
    label->SetRaycastTarget(false);
    // The icon is still a raycast target, but the tapped centre lies outside it.
    ClickResult none = ui.events.Click("Canvas/BuyBtn");
    EXPECT_FALSE(none.delivered);
    EXPECT_NE(none.reason.find("nothing takes pointer events"), std::string::npos) << none.reason;
    // A disabled button component is skipped: the click goes on up to the next handler.
    b->GetComponent<Image>()->SetRaycastTarget(true);
    int outerClicks = 0;
    Button* outer = ui.ButtonAt("Outer", ui.root(), {300, 0}, &outerClicks, {100, 100});
    b->transform()->SetParent(outer->transform(), false);
    // The image stays enabled and still catches the ray; unlike a non-interactable button, a
    // disabled one does not stop the click.
    b->SetEnabled(false);
    ClickResult up = ui.events.Click("Canvas/Outer/BuyBtn");
    EXPECT_EQ(up.receiver, outer->gameObject());
    EXPECT_EQ(outerClicks, 1);
}

TEST(HitTest, MasksClipWhatLiesOutsideThem) {
    for (bool rectMask : {false, true}) {
        SCOPED_TRACE(rectMask ? "RectMask2D" : "Mask");
        UiFixture ui;
        // Gives a clipped tap something to land on, so that blockedBy can show that neither the
        // button nor the view took it.
        ui.FullScreen("Background");
        int inside = 0, outside = 0;
        RectTransform* view = ui.Element("View", ui.root(), {}, {300, 300});
        if (rectMask) {
            view->gameObject()->AddComponent<RectMask2D>();
        } else {
            view->gameObject()->AddComponent<Image>();
            // The mask works from the image beside it; not showing that image must leave the
            // clipping in place.
            view->gameObject()->AddComponent<Mask>()->SetShowMaskGraphic(false);
        }
        RectTransform* content = ui.Element("Content", view, {}, {300, 1000});
        ui.ButtonAt("Inside", content, {0, 0}, &inside);
        // The view reaches from y -150 to 150 and this button's centre is at 400, inside the
        // content but outside the view.
        ui.ButtonAt("Outside", content, {0, 400}, &outside);
        EXPECT_TRUE(ui.events.Click("Canvas/View/Content/Inside").delivered);
        ClickResult r = ui.events.Click("Canvas/View/Content/Outside");
        EXPECT_FALSE(r.delivered);
        EXPECT_EQ(EventSystem::PathOf(r.blockedBy), "Canvas/Background");
        EXPECT_EQ(inside, 1);
        EXPECT_EQ(outside, 0);
        // Scrolling it into the view makes it clickable.
        content->SetAnchoredPosition(Vector2(0, -400));
        EXPECT_TRUE(ui.events.Click("Canvas/View/Content/Outside").delivered);
    }
}

TEST(HitTest, CanvasesDrawBySortingOrderThenHierarchyOrder) {
    UiFixture ui;
    int clicks = 0;
    ui.ButtonAt("Ok", ui.root(), {}, &clicks);
    Canvas* overlay = ui.MakeCanvas("Overlay", 5);
    ui.FullScreen("Blocker", overlay->transform());
    EXPECT_EQ(EventSystem::PathOf(ui.events.Click("Canvas/Ok").blockedBy), "Overlay/Blocker");
    overlay->SetSortingOrder(-1);
    EXPECT_TRUE(ui.events.Click("Canvas/Ok").delivered);
    overlay->SetSortingOrder(0);  // equal orders: the later root draws on top
    EXPECT_FALSE(ui.events.Click("Canvas/Ok").delivered);
    overlay->SetEnabled(false);
    EXPECT_TRUE(ui.events.Click("Canvas/Ok").delivered);

    // A nested canvas that overrides sorting leaves its parent's order.
    overlay->SetEnabled(true);
    overlay->SetSortingOrder(-1);
    // The canvas goes on the blocker itself, so with order 9 the blocker is sorted on its own and
    // covers Ok although Overlay is at -1.
    Canvas* nested = ui.world.Find("Overlay/Blocker")->AddComponent<Canvas>();
    nested->SetOverrideSorting(true);
    nested->SetSortingOrder(9);
    EXPECT_FALSE(ui.events.Click("Canvas/Ok").delivered);
    // Two clicks went through: at order -1 and while the overlay was disabled.
    EXPECT_EQ(clicks, 2);
}

TEST(HitTest, RaycastFollowsScaleAndRotationAndListsEveryHitTopFirst) {
    UiFixture ui;
    RectTransform* bar = ui.ImageAt("Bar", ui.root(), {}, {200, 40})->rectTransform();
    bar->SetLocalEulerAngles(Vector3(0, 0, 90));  // now 40 wide, 200 tall
    // The bar's centre is the screen centre, 375, 667. Rotated, it reaches 100 up and 20 sideways,
    // so 90 up hits and 90 sideways misses.
    EXPECT_NE(ui.events.RaycastTop({375, 667 + 90}), nullptr);
    EXPECT_EQ(ui.events.RaycastTop({375 + 90, 667}), nullptr);
    bar->SetLocalEulerAngles(Vector3::zero());
    bar->SetLocalScale(Vector3(0.5f, 1, 1));  // 100 wide
    // Half the scaled width is 50, so 45 hits and 55 misses.
    EXPECT_NE(ui.events.RaycastTop({375 + 45, 667}), nullptr);
    EXPECT_EQ(ui.events.RaycastTop({375 + 55, 667}), nullptr);

    ui.ImageAt("Over", ui.root(), {}, {50, 50});
    std::vector<RaycastResult> all = ui.events.RaycastAll({375, 667});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].gameObject->name(), "Over");
    EXPECT_EQ(all[1].gameObject->name(), "Bar");
}

TEST(HitTest, OffScreenAndNonUiTargetsAreRefused) {
    UiFixture ui;
    int clicks = 0;
    // The top edge is half of 1334, or 667, above the centre, so 900 up puts the button's centre
    // 233 beyond it.
    Button* b = ui.ButtonAt("Ok", ui.root(), {0, 900}, &clicks);
    EXPECT_NE(ui.events.Click(b->gameObject()).reason.find("off the screen"), std::string::npos);
    GameObject* plain = ui.world.CreateGameObject("Plain");
    EXPECT_NE(ui.events.Click(plain).reason.find("not a UI element"), std::string::npos);
    // Has a rect transform, unlike Plain, but no canvas above it, so it is refused for a different
    // reason.
    RectTransform* loose = ui.world.CreateGameObject("Loose")->AddComponent<RectTransform>();
    EXPECT_NE(ui.events.Click(loose->gameObject()).reason.find("not on an enabled canvas"),
              std::string::npos);
    EXPECT_EQ(clicks, 0);
}
