/*
 * Builds the hub's main menu in code instead of loading it as a prefab. Build makes the MainUI
 * object with its Panel, then hands it to one helper per screen area; each adds elements by
 * slash-separated path and stores the references that the hub and MainUIPage need later. Parts for
 * which no reference is stored can be reached only by path, so the path strings are part of the
 * contract. Click handlers hold no hub pointer but ask UIManager::Instance() at each click. The
 * hub's CoinsUI and DiamondUI must be set before Build runs.
 */
#include "game/screens/main_menu/MainMenuCanvas.h"

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/liveops/ActivityButton.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/screens/hub/UIManager.h"
#include "game/screens/main_menu/MainMenuContent.h"
#include "game/screens/main_menu/MainUIButton.h"
#include "game/screens/main_menu/MainUIPage.h"
#include "game/screens/main_menu/UIMainLevelPlane.h"
#include "game/screens/main_menu/UIMoreBtn.h"
#include "game/screens/main_menu/UIUpgradeLevelPage.h"
#include "engine/assets/Resources.h"

namespace zandrove::MainMenuCanvas {

using engine::Vector2;

namespace {

constexpr float kTopY = 610.0f;

engine::Ref<engine::Transform> RefOf(engine::Transform* t) { return engine::Ref<engine::Transform>(t); }

// A menu button calling a hub command.
engine::Button* Command(engine::GameObject* root, std::string_view path, Vector2 offset, Vector2 size,
                        void (UIManager::*command)()) {
    // Only the member pointer is captured. The hub is looked up when the click comes, so a button
    // that outlives its hub does nothing instead of calling into a dead object.
    return PageBuilder::ButtonAt(root, path, offset, size, [command](engine::GameObject*) {
        if (UIManager* hub = UIManager::Instance()) (hub->*command)();
    });
}

// A hidden part of a button (a red point, its circle, a light strip).
engine::Transform* Part(engine::GameObject* menu, const std::string& path, Vector2 offset, Vector2 size) {
    engine::Transform* t = PageBuilder::ImageAt(menu, path, offset, size)->transform();
    // The parts lie over their button; as raycast targets they would catch the tap meant for it.
    t->gameObject()->GetComponent<engine::Image>()->SetRaycastTarget(false);
    t->gameObject()->SetActive(false);
    return t;
}

// A main-screen button with a red point and its circle; `light` adds the sweeping strip.
template <class Widget = MainUIButton>
Widget* RedPointButton(engine::GameObject* menu, const std::string& path, engine::Button* button,
                       EnumRedPointTipsType owner, bool light) {
    // Widget must have redPointTipsType, tips, tipsCircle and maskLight even for callers that pass
    // `light` as false, because the branch below is a plain `if` and is compiled for each Widget.
    auto* widget = button->gameObject()->AddComponent<Widget>();
    widget->redPointTipsType = owner;
    widget->tips = RefOf(Part(menu, path + "/tips", Vector2(45, 45), Vector2(24, 24)));
    widget->tipsCircle = RefOf(Part(menu, path + "/tipsCircle", Vector2(45, 45), Vector2(40, 40)));
    if (light) {
        widget->maskLight = RefOf(Part(menu, path + "/maskLight", Vector2(-110, 0), Vector2(30, 110)));
        // Part hands everything back switched off, while the sweeping strip has to be on from the
        // start.
        widget->maskLight->gameObject()->SetActive(true);
    }
    return widget;
}

void BuildTop(engine::GameObject* menu, UIManager* hub, MainUIPage* page) {
    page->settingBtn = RefOf(
        Command(menu, "Panel/SettingBtn", Vector2(-320, kTopY), Vector2(80, 80), &UIManager::OnSeting)->transform());
    engine::RectTransform* strip = PageBuilder::Element(menu, "Panel/LevelPlane", Vector2(0, 500), Vector2(660, 150));
    UIMainLevelPlane::Build(strip->gameObject());
    hub->Levle_mask_light = RefOf(Part(menu, "Panel/LevelPlane/maskLight", Vector2(-300, 0), Vector2(40, 150)));
    page->mainLevelPlane = RefOf(strip);
    engine::Image* name = PageBuilder::ImageAt(menu, "Panel/NameInputField", Vector2(0, 390), Vector2(360, 70));
    auto* field = name->gameObject()->AddComponent<engine::InputField>();
    field->SetTextComponent(
        PageBuilder::TextAt(menu, "Panel/NameInputField/Text", Vector2(0, 0), Vector2(340, 60), 30));
    // The handler keeps a Ref, not the raw pointer, and passes the field itself to the hub; the
    // text that the event delivers is ignored.
    engine::Ref<engine::InputField> fieldRef(field);
    field->onValueChanged.AddPersistentListener(field, [fieldRef](const std::string&) {
        if (UIManager* h = UIManager::Instance()) h->OnChangedName(fieldRef.get());
    });
    // At 60 wide and centred on 210 the button covers 180 to 240, so it begins just where the
    // 360-wide name field ends.
    Command(menu, "Panel/NameInputField/RandomBtn", Vector2(210, 0), Vector2(60, 60), &UIManager::GeneratePlayerName);
    page->nameInput = RefOf(name->transform());
    // Both are dereferenced with no check, so the hub's coin and diamond displays have to exist by
    // now.
    page->outGold = RefOf(hub->CoinsUI->transform());
    page->outDiamond = RefOf(hub->DiamondUI->transform());
}

void BuildLeft(engine::GameObject* menu, UIManager* hub, MainUIPage* page) {
    page->leftButtonList = RefOf(PageBuilder::Element(menu, "Panel/LeftButtons", Vector2(-310, 150), Vector2(120, 600)));
    // The quest button's click is bound by the hub itself (OnClickQuestBtn).
    engine::Button* quest = PageBuilder::ButtonAt(menu, "Panel/LeftButtons/QuestBtn", Vector2(0, 220), Vector2(110, 110),
                                                  [](engine::GameObject*) {});
    PageBuilder::Label(menu, "Panel/LeftButtons/QuestBtn/Text", "Main_Quest", Vector2(0, -45), Vector2(110, 30), 20);
    hub->QuestBtn = engine::Ref<MainUIButton>(
        RedPointButton(menu, "Panel/LeftButtons/QuestBtn", quest, EnumRedPointTipsType::none, false));
    Command(menu, "Panel/LeftButtons/VipBtn", Vector2(0, 90), Vector2(110, 110), &UIManager::OnVip);
    PageBuilder::Label(menu, "Panel/LeftButtons/VipBtn/Text", "Main_Vip", Vector2(0, -45), Vector2(110, 30), 20);
    // The "more" button folds the sign-in and activity entrances into its list.
    const std::string more = "Panel/LeftButtons/MoreBtn";
    // The click handler is empty because the real one needs the UIMoreBtn component, which can be
    // added only once the button exists; it is bound further down through onClick.
    engine::Button* moreButton = PageBuilder::ButtonAt(menu, more, Vector2(0, -40), Vector2(110, 110), [](engine::GameObject*) {});
    auto* fold = moreButton->gameObject()->AddComponent<UIMoreBtn>();
    fold->tips = RefOf(Part(menu, more + "/tips", Vector2(45, 45), Vector2(24, 24)));
    fold->tipsCircle = RefOf(Part(menu, more + "/tipsCircle", Vector2(45, 45), Vector2(40, 40)));
    fold->icon = engine::Ref<engine::Image>(PageBuilder::ImageAt(menu, more + "/icon", Vector2(0, 0), Vector2(80, 80)));
    fold->icon->SetRaycastTarget(false);
    fold->normalIcon = engine::Resources::Load<engine::Sprite>("MainMenu/more_normal");
    fold->moreIcon = engine::Resources::Load<engine::Sprite>("MainMenu/more_open");
    // Three nested levels: `parent` is the whole list, scrollView the window and content the
    // holder of the entrances. The entrances hang under content, so switching `parent` off hides
    // them all with it.
    engine::RectTransform* list = PageBuilder::Element(menu, more + "/parent", Vector2(0, -140), Vector2(120, 260));
    fold->parent = engine::Ref<engine::GameObject>(list->gameObject());
    fold->scrollView = engine::Ref<engine::RectTransform>(PageBuilder::Element(menu, more + "/parent/scrollView", Vector2(0, 0), Vector2(120, 260)));
    fold->scrollViewContent =
        engine::Ref<engine::RectTransform>(PageBuilder::Element(menu, more + "/parent/scrollView/content", Vector2(0, 0), Vector2(120, 260)));
    engine::Ref<UIMoreBtn> foldRef(fold);
    // Holds a Ref to the fold, so a click after the component is gone does nothing.
    moreButton->onClick.AddPersistentListener(moreButton, [foldRef] {
        if (UIMoreBtn* f = foldRef.get()) f->OnClick();
    });
    // Both entrances fit the 260-high list, which reaches from 130 to -130: the sign-in button
    // covers 115 to 5 and the activity button -15 to -125, leaving a gap of 20. A third one needs
    // a taller content.
    const std::string content = more + "/parent/scrollView/content";
    Command(menu, content + "/SignBtn", Vector2(0, 60), Vector2(110, 110), &UIManager::OnClickSignBtn);
    PageBuilder::Label(menu, content + "/SignBtn/Text", "Main_Sign", Vector2(0, -45), Vector2(110, 30), 20);
    // This button gets no MainUIButton widget, so its red point and circle are handed straight to
    // the hub.
    hub->sign_icon_tips = RefOf(Part(menu, content + "/SignBtn/tips", Vector2(45, 45), Vector2(24, 24)));
    hub->sign_icon_tips_circle = RefOf(Part(menu, content + "/SignBtn/tipsCircle", Vector2(45, 45), Vector2(40, 40)));
    // The activity entrance gathers the running activities; hidden by its canvas group while none runs.
    engine::Button* activity =
        PageBuilder::ButtonAt(menu, content + "/ActivityBtn", Vector2(0, -70), Vector2(110, 110), [](engine::GameObject* b) {
            // The component is looked up on the clicked object at click time, because
            // ActivityButton is added only after the button has been made.
            if (auto* entrance = b->GetComponent<ActivityButton>()) entrance->OnClickBtn();
        });
    PageBuilder::Label(menu, content + "/ActivityBtn/Text", "Main_Activity", Vector2(0, -45), Vector2(110, 30), 20);
    // The entrance is hidden twice, by zero alpha here and by being inactive below. Both have to
    // be undone before it can be seen: activating the object alone leaves it transparent.
    activity->gameObject()->AddComponent<engine::CanvasGroup>()->SetAlpha(0.0f);
    RedPointButton<ActivityButton>(menu, content + "/ActivityBtn", activity, EnumRedPointTipsType::activity, false);
    activity->gameObject()->SetActive(false);
    page->m_ActivityBtn = engine::Ref<engine::GameObject>(activity->gameObject());
}

void BuildBottom(engine::GameObject* menu, UIManager* hub, MainUIPage* page) {
    page->bottomButtonList = RefOf(PageBuilder::Element(menu, "Panel/Bottom", Vector2(0, -600), Vector2(750, 120)));
    engine::Button* carport =
        Command(menu, "Panel/Bottom/CarportBtn", Vector2(-250, 0), Vector2(140, 110), &UIManager::OnCarport);
    PageBuilder::Label(menu, "Panel/Bottom/CarportBtn/Text", "Main_Garage", Vector2(0, -45), Vector2(140, 30), 22);
    // The hub keeps the plain button here; the garage entrance has a red point but neither a
    // circle nor a MainUIButton, unlike the shop entrance below.
    hub->CarportBtn = engine::Ref<engine::Button>(carport);
    hub->Carport_tips = RefOf(Part(menu, "Panel/Bottom/CarportBtn/tips", Vector2(55, 45), Vector2(24, 24)));
    hub->bike_mask_light = RefOf(Part(menu, "Panel/Bottom/CarportBtn/maskLight", Vector2(-110, 0), Vector2(30, 110)));
    hub->bike_mask_light->gameObject()->SetActive(true);

    engine::Button* shop = Command(menu, "Panel/Bottom/ShopBtn", Vector2(250, 0), Vector2(140, 110), &UIManager::OnShopUI);
    PageBuilder::Label(menu, "Panel/Bottom/ShopBtn/Text", "Main_Shop", Vector2(0, -45), Vector2(140, 30), 22);
    MainUIButton* shopWidget = RedPointButton(menu, "Panel/Bottom/ShopBtn", shop, EnumRedPointTipsType::none, false);
    hub->ShopBtn = engine::Ref<MainUIButton>(shopWidget);
    // The hub and the widget share these two transforms, so a part switched on or off by one
    // changes for the other as well.
    hub->Shop_tips = shopWidget->tips;
    hub->Shop_tips_circle = shopWidget->tipsCircle;
    // The strip is made by hand because RedPointButton was called without a light: it belongs to
    // the hub, and the widget's own maskLight stays unset.
    hub->Shop_mask_light = RefOf(Part(menu, "Panel/Bottom/ShopBtn/maskLight", Vector2(-110, 0), Vector2(30, 110)));
    hub->Shop_mask_light->gameObject()->SetActive(true);
    engine::RectTransform* slider = PageBuilder::Element(menu, "Panel/Bottom/ShopBtn/Slider", Vector2(0, 70), Vector2(140, 24));
    slider->gameObject()->AddComponent<engine::Slider>();
    PageBuilder::TextAt(menu, "Panel/Bottom/ShopBtn/Slider/limitedCountdownText", Vector2(0, 0), Vector2(140, 24), 20);
    // The countdown text is a child of the slider, so this one switch hides both, and showing the
    // slider brings back both.
    slider->gameObject()->SetActive(false);
    // No reference is kept; the part starts hidden and can be reached only by its path.
    Part(menu, "Panel/Bottom/ShopBtn/Shop_sale_Main", Vector2(-50, 50), Vector2(50, 30));

    engine::RectTransform* right = PageBuilder::Element(menu, "Panel/BottomRight", Vector2(300, -450), Vector2(120, 120));
    (void)right;
    // Built without Command, whose member pointer takes no arguments, while OpenBattlePassPage
    // needs one.
    engine::Button* pass = PageBuilder::ButtonAt(menu, "Panel/BattlePassBtn", Vector2(-275, -120), Vector2(160, 160),
                                                 [](engine::GameObject*) {
                                                     if (UIManager* h = UIManager::Instance()) h->OpenBattlePassPage(true);
                                                 });
    RedPointButton(menu, "Panel/BattlePassBtn", pass, EnumRedPointTipsType::none, false);
    hub->battlePassBtn = engine::Ref<engine::GameObject>(pass->gameObject());
    // The bar hangs directly below the button: 20 high and centred on -90, it covers -80 to -100,
    // and the 160-high button ends at -80.
    hub->battlePassProcess = RefOf(PageBuilder::Element(menu, "Panel/BattlePassBtn/Process", Vector2(0, -90), Vector2(160, 20)));
    page->BattlePassBtn = RefOf(pass->transform());
}

// Takes neither the hub nor the page, as no reference to these parts is stored. Each one starts
// switched off, so whoever shows it has to find it by path and activate it.
void BuildRight(engine::GameObject* menu) {
    engine::RectTransform* discount = PageBuilder::Element(menu, "Panel/DesenoDiscount", Vector2(300, 250), Vector2(120, 120));
    PageBuilder::TextAt(menu, "Panel/DesenoDiscount/DesenoText", Vector2(0, -50), Vector2(140, 30), 20);
    discount->gameObject()->SetActive(false);
    engine::Button* suit = Command(menu, "Panel/RightBottom/DesenoSuit", Vector2(300, 100), Vector2(120, 120),
                                   &UIManager::OpenSuitActivityUI);
    PageBuilder::TextAt(menu, "Panel/RightBottom/DesenoSuit/DesenoText", Vector2(0, -50), Vector2(140, 30), 20)
        ->SetRaycastTarget(false);
    suit->gameObject()->SetActive(false);
    engine::Button* gm = Command(menu, "Panel/RightBottom/GMBtn", Vector2(310, -450), Vector2(90, 90), &UIManager::OnGMBtn);
    gm->gameObject()->SetActive(false);
    // Shown by the skin trial; its tap opens the shop.
    Command(menu, "skinMask", Vector2(0, 0), Vector2(750, 1334), &UIManager::OnShopSkinTest)->gameObject()->SetActive(false);
}

// The upgrade buttons' two animations: the rise's effect, and the arrows that point at an
// affordable button.
engine::AnimatorControllerPtr UpgradeFXAnimator() {
    // Made on the first call and kept for the program's life. The buttons share this one
    // controller, so a change to its states shows on every track; UpgradeArrowsAnimator works the
    // same way.
    static const engine::AnimatorControllerPtr controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->name = "UpgradeFX";
        c->states = {{.name = "LevelUp_UI_FXShow", .length = 0.8f}};
        return c;
    }();
    return controller;
}

engine::AnimatorControllerPtr UpgradeArrowsAnimator() {
    static const engine::AnimatorControllerPtr controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->name = "UpgradeArrows";
        // The idle state is the one set to loop; the other is a single 0.6 s move.
        c->states = {{.name = "UpgradeButtonArrowIdle", .length = 1.0f, .loop = true},
                     {.name = "UpgradeButtonArrows", .length = 0.6f}};
        return c;
    }();
    return controller;
}

// What the state refresh and the success steps of a track's button read: the offer label, the two
// flashes, the arrows, the effect name and, on the speed button, the bike icon and the bike-level bar.
void UpgradeButtonParts(engine::GameObject* panel, const std::string& name, bool speed) {
    engine::Text* offer = PageBuilder::Label(panel, name + "/AdTryLabel", "adTryUpgrade", Vector2(0, -60), Vector2(180, 40), 24);
    // The label has the same place and size as the NeedCoinText that BuildUpgrade makes for the
    // button, (0, -60) and 180 by 40. Shown together they would overlap, so the offer starts
    // hidden.
    offer->gameObject()->SetActive(false);
    PageBuilder::ImageAt(panel, name + "/UpgradeFX1", Vector2(0, 0), Vector2(200, 180))->SetRaycastTarget(false);
    engine::GameObject* effect = PageBuilder::Element(panel, name + "/UpgradeFX2", Vector2(0, 0), Vector2(200, 180))->gameObject();
    effect->AddComponent<engine::Animator>()->SetController(UpgradeFXAnimator());
    // The controller is attached first, so the effect needs only to be activated and played later.
    effect->SetActive(false);
    PageBuilder::Element(panel, name + "/Arrows", Vector2(80, 70), Vector2(30, 30))
        ->gameObject()
        ->AddComponent<engine::Animator>()
        ->SetController(UpgradeArrowsAnimator());
    // The text's name depends on the track: SpeedText on the speed button, IncomeText on both
    // others, the velocity button included. Code looking it up by path has to make the same
    // choice.
    PageBuilder::TextAt(panel, name + (speed ? "/SpeedText" : "/IncomeText"), Vector2(0, 30), Vector2(180, 30), 20);
    if (!speed) return;
    PageBuilder::ImageAt(panel, name + "/Icon/Image", Vector2(-70, 60), Vector2(40, 40))->SetRaycastTarget(false);
    // Two rows of ten segments at the same places, the background row made before the progress
    // row. The centres run from -81 to -81 + 18 * 9 = 81, so the bar is centred on the button, and
    // 16-wide segments leave gaps of 2. The segments are named by index, 0 to 9.
    for (const char* bar : {"/LevleBgProgress", "/LevleProgress"})
        for (int i = 0; i < 10; ++i)
            PageBuilder::ImageAt(panel, name + bar + "/" + std::to_string(i), Vector2(-81.0f + 18.0f * i, -85), Vector2(16, 8))
                ->SetRaycastTarget(false);
}

void BuildUpgrade(engine::GameObject* menu, UIManager* hub) {
    PageBuilder::Element(menu, "Panel/UpgradeBg", Vector2(0, -300), Vector2(700, 200));
    engine::RectTransform* panel = PageBuilder::Element(menu, "Panel/UpgradeBg/UpgradePanel", Vector2(0, 0), Vector2(700, 200));
    hub->UpgradePanel = engine::Ref<engine::GameObject>(panel->gameObject());
    struct Track {
        const char* name;
        void (UIManager::*buy)();
    };
    // The order matters twice: it sets the buttons from left to right, and the loop below treats
    // index 0 as the speed track. Moving that entry would give the bike icon and level bar to
    // another button.
    const Track tracks[] = {{"UpgradeSpeedBtn", &UIManager::OnUpgradeSpeedBtn},
                            {"UpgradeCoinBonusBtn", &UIManager::OnUpgradeCoinBonusBtn},
                            {"UpgradeVelocityBtn", &UIManager::OnUpgradeVelocityBtn}};
    // The centres come out at -220, 0 and 220; with 200-wide buttons that leaves gaps of 20 and
    // covers -320 to 320 of the 700-wide panel.
    for (int i = 0; i < 3; ++i) {
        const std::string name = tracks[i].name;
        // The member pointer is copied into the handler, since `tracks` is a local array that is
        // gone by the time of the first click.
        PageBuilder::ButtonAt(panel->gameObject(), name, Vector2(-220.0f + 220.0f * i, 0), Vector2(200, 180),
                              [buy = tracks[i].buy](engine::GameObject*) {
                                  if (UIManager* h = UIManager::Instance()) (h->*buy)();
                              });
        PageBuilder::TextAt(panel->gameObject(), name + "/LevelText", Vector2(0, 60), Vector2(180, 40), 24);
        PageBuilder::TextAt(panel->gameObject(), name + "/NumText", Vector2(0, 0), Vector2(180, 40), 24);
        PageBuilder::TextAt(panel->gameObject(), name + "/NeedCoinText", Vector2(0, -60), Vector2(180, 40), 24);
        UpgradeButtonParts(panel->gameObject(), name, i == 0);
    }
    // Found again by name, so this string has to match the first entry of `tracks`.
    hub->UpgradeSpeedBtn = RefOf(panel->transform()->Find("UpgradeSpeedBtn"));
    // Built while the canvas is still off: hidden before it ever wakes, so its hiding starts nothing.
    engine::GameObject* reward = PageBuilder::Stretch(hub->gameObject(), "UIUpgradeLevelPage")->gameObject();
    // The page hangs on the hub's object and not on the menu, so switching MainUI off does not
    // hide it.
    UIUpgradeLevelPage::BuildInto(reward);
    reward->SetActive(false);
    hub->UIUpgraeLevelPage = engine::Ref<engine::GameObject>(reward);
}

}  // namespace

void Build(engine::GameObject* hubObject, UIManager* hub) {
    engine::GameObject* menu = PageBuilder::Stretch(hubObject, "MainUI")->gameObject();
    // Has to come before the helpers, since nearly all their paths start with "Panel/" and are
    // meant to land in this stretched element.
    PageBuilder::Stretch(menu, "Panel");
    auto* page = menu->AddComponent<MainUIPage>();
    page->quitGameBoxPrefab = engine::Templates::Find(MainMenuContent::kQuitGameBox);
    BuildTop(menu, hub, page);
    BuildLeft(menu, hub, page);
    BuildBottom(menu, hub, page);
    BuildRight(menu);
    BuildUpgrade(menu, hub);
    // Placed directly on the menu, beside Panel and not inside it, so hiding Panel leaves the
    // start button standing.
    PageBuilder::ButtonAt(menu, "StartBtn", Vector2(0, -450), Vector2(360, 120), [](engine::GameObject*) {
        if (UIManager* manager = UIManager::Instance()) manager->OnStart();
    });
    PageBuilder::Label(menu, "StartBtn/Text", "Main_Start", Vector2(0, 0), Vector2(360, 120), 40);
    // Stored last, so code that finds MainUI set also finds the finished menu and the references
    // filled by the helpers.
    hub->MainUI = engine::Ref<engine::GameObject>(menu);
}

}  // namespace zandrove::MainMenuCanvas
