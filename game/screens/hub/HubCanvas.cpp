#include "game/screens/hub/HubCanvas.h"

#include "engine/anim/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/rewards/ScreenCapture.h"
#include "game/screens/hub/HubContent.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/screens/hub/UIManager.h"
#include "game/screens/hub/UITouchMask.h"
#include "game/screens/main_menu/MainUIButton.h"
#include "game/screens/main_menu/MainUIPage.h"
#include "game/screens/race/RaceHud.h"
#include "game/screens/race/RaceScreen.h"
#include "game/screens/race/UIConfig.h"
#include "game/services/StoreContent.h"

namespace zandrove::HubCanvas {

using engine::Vector2;

namespace {

constexpr float kTopY = 610.0f;

engine::Ref<engine::Transform> RefOf(engine::RectTransform* rect) {
    return engine::Ref<engine::Transform>(static_cast<engine::Transform*>(rect));
}

// A menu button calling a hub command.
engine::Button* Command(engine::GameObject* root, std::string_view path, Vector2 offset, Vector2 size,
                        void (UIManager::*command)()) {
    return PageBuilder::ButtonAt(root, path, offset, size, [command](engine::GameObject*) {
        if (UIManager* hub = UIManager::Instance()) (hub->*command)();
    });
}

void BuildCurrencyBar(engine::GameObject* hub, UIManager* manager) {
    engine::GameObject* coins =
        PageBuilder::Element(hub, "CoinsUI", Vector2(-200, kTopY), Vector2(240, 70))->gameObject();
    PageBuilder::ImageAt(coins, "CoinIcon", Vector2(-95, 0), Vector2(60, 60))->SetRaycastTarget(false);
    PageBuilder::TextAt(coins, "Text", Vector2(25, 0), Vector2(170, 60), 30);
    Command(coins, "AddBtn", Vector2(100, 0), Vector2(50, 50), &UIManager::OnClickExchangeGoldBtn);
    manager->CoinsUI = engine::Ref<engine::GameObject>(coins);

    engine::GameObject* diamonds =
        PageBuilder::Element(hub, "DiamondUI", Vector2(80, kTopY), Vector2(240, 70))->gameObject();
    PageBuilder::ImageAt(diamonds, "DiamondIcon", Vector2(-95, 0), Vector2(60, 60))->SetRaycastTarget(false);
    PageBuilder::TextAt(diamonds, "Text", Vector2(15, 0), Vector2(150, 60), 30);
    Command(diamonds, "AddBtn", Vector2(100, 0), Vector2(50, 50), &UIManager::OpenDiamondShopUI);
    manager->DiamondUI = engine::Ref<engine::GameObject>(diamonds);

    engine::GameObject* badge =
        PageBuilder::ImageAt(hub, "DoubleCoinUI", Vector2(-200, kTopY - 80), Vector2(120, 50))->gameObject();
    badge->SetActive(false);
    manager->DoubleCoinUI = engine::Ref<engine::GameObject>(badge);
}

void BuildMainUI(engine::GameObject* hub, UIManager* manager) {
    engine::GameObject* menu = PageBuilder::Stretch(hub, "MainUI")->gameObject();
    PageBuilder::Stretch(menu, "Panel");
    engine::RectTransform* setting =
        Command(menu, "Panel/SettingBtn", Vector2(-320, kTopY), Vector2(80, 80), &UIManager::OnSeting)
            ->rectTransform();
    engine::RectTransform* level =
        PageBuilder::Element(menu, "Panel/LevelPlane", Vector2(0, 500), Vector2(600, 90));
    engine::Image* name =
        PageBuilder::ImageAt(menu, "Panel/NameInputField", Vector2(0, 420), Vector2(360, 70));
    auto* field = name->gameObject()->AddComponent<engine::InputField>();
    field->SetTextComponent(
        PageBuilder::TextAt(menu, "Panel/NameInputField/Text", Vector2(0, 0), Vector2(340, 60), 30));
    engine::Ref<engine::InputField> fieldRef(field);
    field->onValueChanged.AddPersistentListener(field, [fieldRef](const std::string&) {
        if (UIManager* hub = UIManager::Instance()) hub->OnChangedName(fieldRef.get());
    });
    engine::RectTransform* left =
        PageBuilder::Element(menu, "Panel/LeftButtons", Vector2(-310, 150), Vector2(120, 480));
    engine::RectTransform* bottom =
        PageBuilder::Element(menu, "Panel/Bottom", Vector2(0, -600), Vector2(750, 120));
    PageBuilder::Element(menu, "Panel/Bottom/CarportBtn", Vector2(-250, 0), Vector2(140, 110));
    PageBuilder::Element(menu, "Panel/UpgradeBg", Vector2(0, -300), Vector2(700, 200));
    engine::RectTransform* pass =
        PageBuilder::Element(menu, "Panel/BattlePassBtn", Vector2(-275, -120), Vector2(160, 160));
    engine::Button* gm =
        Command(menu, "Panel/RightBottom/GMBtn", Vector2(310, -450), Vector2(90, 90), &UIManager::OnGMBtn);
    gm->gameObject()->SetActive(false);
    PageBuilder::Element(menu, "StartBtn", Vector2(0, -450), Vector2(360, 120));
    PageBuilder::Label(menu, "StartBtn/Text", "Main_Start", Vector2(0, 0), Vector2(360, 120), 40);

    // The quest and shop buttons of the left column, with their red points.
    auto redPoint = [&](const char* path, void (UIManager::*command)(), engine::Ref<MainUIButton>& slot) {
        engine::Button* button = Command(menu, path, Vector2(0, 0), Vector2(110, 110), command);
        auto* owner = button->gameObject()->AddComponent<MainUIButton>();
        owner->tips =
            RefOf(PageBuilder::Element(menu, std::string(path) + "/tips", Vector2(45, 45), Vector2(24, 24)));
        owner->tipsCircle = RefOf(
            PageBuilder::Element(menu, std::string(path) + "/tipsCircle", Vector2(45, 45), Vector2(40, 40)));
        owner->tips->gameObject()->SetActive(false);
        owner->tipsCircle->gameObject()->SetActive(false);
        slot = engine::Ref<MainUIButton>(owner);
    };
    redPoint("Panel/LeftButtons/QuestBtn", &UIManager::OpenQuestPopBox, manager->QuestBtn);
    redPoint("Panel/LeftButtons/ShopBtn", &UIManager::OnShopUI, manager->ShopBtn);
    manager->ShopBtn->transform()->SetLocalPosition(engine::Vector3(0, -130, 0));

    auto* page = menu->AddComponent<MainUIPage>();
    page->settingBtn = RefOf(setting);
    page->outGold = engine::Ref<engine::Transform>(manager->CoinsUI->transform());
    page->outDiamond = engine::Ref<engine::Transform>(manager->DiamondUI->transform());
    page->mainLevelPlane = RefOf(level);
    page->nameInput = engine::Ref<engine::Transform>(name->transform());
    page->leftButtonList = RefOf(left);
    page->bottomButtonList = RefOf(bottom);
    page->BattlePassBtn = RefOf(pass);
    manager->MainUI = engine::Ref<engine::GameObject>(menu);
}

}  // namespace

engine::GameObject* Build(engine::World& world) {
    engine::GameObject* canvas = world.CreateGameObject("Canvas");
    canvas->SetActive(false);
    engine::RectTransform::Ensure(canvas);
    auto* root = canvas->AddComponent<engine::Canvas>();
    root->SetScaleMode(engine::Canvas::ScaleMode::ScaleWithScreenSize);
    root->SetReferenceResolution(Vector2(750, 1334));

    engine::GameObject* hub = PageBuilder::Stretch(canvas, "UIManager")->gameObject();
    hub->AddComponent<engine::AudioSource>();
    UIManager* manager = hub->AddComponent<UIManager>();
    HubContent::Fill(manager);

    // The touch mask wakes first, so the locks taken while the others wake are counted; the hub
    // moves it on top of everything on its first frame.
    engine::Image* mask = PageBuilder::Blocker(hub, "UITouchMask", engine::Color(0, 0, 0, 0));
    auto* touch = mask->gameObject()->AddComponent<UITouchMask>();
    touch->self = engine::Ref<engine::Image>(mask);
    manager->touchMask = engine::Ref<UITouchMask>(touch);

    BuildCurrencyBar(hub, manager);
    BuildMainUI(hub, manager);
    RaceScreen::Build(hub, manager);
    RaceHud::Build(hub, manager);
    ScreenCapture::BuildPage(hub);
    StoreContent::Fill(manager);

    engine::Image* over = PageBuilder::Blocker(hub, "OverMask", engine::Color(0, 0, 0, 1));
    over->SetRaycastTarget(false);
    over->gameObject()->SetActive(false);

    UIConfig::Fill(PageBuilder::Stretch(hub, "UIConfig")->gameObject()->AddComponent<UIConfig>());

    canvas->SetActive(true);
    return canvas;
}

}  // namespace zandrove::HubCanvas
