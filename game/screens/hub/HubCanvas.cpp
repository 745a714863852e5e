/*
 * Builds the main scene's interface tree in code. Build creates the canvas inactive, adds the hub
 * and its audio source, fills the hub's fields from registered content, then has the page builders
 * attach their parts under the hub. Activating the canvas comes last, so components wake with
 * their references already set. The content that the Fill calls look up by path must have been
 * registered in the world beforehand.
 */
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
#include "game/garage_shop/garage/GarageContent.h"
#include "game/race/GameManager.h"
#include "game/rewards/ScreenCapture.h"
#include "game/garage_shop/shop/ShopContent.h"
#include "game/screens/hub/HubContent.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/screens/hub/UIManager.h"
#include "game/screens/hub/UITouchMask.h"
#include "game/screens/race/RaceHud.h"
#include "game/screens/race/RaceScreen.h"
#include "game/screens/race_end/RaceEndContent.h"
#include "game/screens/main_menu/MainMenuCanvas.h"
#include "game/liveops/LiveOpsContent.h"
#include "game/screens/main_menu/MainMenuContent.h"
#include "game/screens/race/UIConfig.h"
#include "game/services/StoreContent.h"

namespace zandrove::HubCanvas {

using engine::Vector2;

namespace {

// Shared by both currency displays; the double-coin badge takes 80 off it, which puts it at 530.
constexpr float kTopY = 610.0f;

// A menu button calling a hub command.
engine::Button* Command(engine::GameObject* root, std::string_view path, Vector2 offset, Vector2 size,
                        void (UIManager::*command)()) {
    // The click handler keeps the method pointer and looks the hub up at click time, so a button
    // pressed when there is no hub does nothing instead of using a stale pointer.
    return PageBuilder::ButtonAt(root, path, offset, size, [command](engine::GameObject*) {
        if (UIManager* hub = UIManager::Instance()) (hub->*command)();
    });
}

void BuildCurrencyBar(engine::GameObject* hub, UIManager* manager) {
    engine::GameObject* coins =
        PageBuilder::Element(hub, "CoinsUI", Vector2(-200, kTopY), Vector2(240, 70))->gameObject();
    // The icon is decoration, so it is taken out of touch hit testing; the same goes for the
    // diamond icon.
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
    // Starts hidden; the hub keeps a reference so that it can be switched on later.
    badge->SetActive(false);
    manager->DoubleCoinUI = engine::Ref<engine::GameObject>(badge);
}

}  // namespace

engine::GameObject* Build(engine::World& world) {
    engine::GameObject* canvas = world.CreateGameObject("Canvas");
    // Kept inactive until the tree is complete. If it were active, the hub would wake as soon as
    // it was added, before its templates, sprites and page references were filled in.
    canvas->SetActive(false);
    engine::RectTransform::Ensure(canvas);
    auto* root = canvas->AddComponent<engine::Canvas>();
    root->SetScaleMode(engine::Canvas::ScaleMode::ScaleWithScreenSize);
    root->SetReferenceResolution(Vector2(750, 1334));
    // The session outlives the scene: each new canvas is the one its pages go on.
    if (GameManager* session = GameManager::instance.get().get())
        session->MainCanvas = engine::Ref<engine::Transform>(canvas->transform());

    engine::GameObject* hub = PageBuilder::Stretch(canvas, "UIManager")->gameObject();
    hub->AddComponent<engine::AudioSource>();
    // The manager has to exist before the Fill calls and page builders below, which write into it
    // or hang their objects under its hub.
    UIManager* manager = hub->AddComponent<UIManager>();
    HubContent::Fill(manager);
    MainMenuContent::Fill(manager);
    ShopContent::Fill(manager);

    // The touch mask wakes first, so the locks taken while the others wake are counted; the hub
    // moves it on top of everything on its first frame.
    engine::Image* mask = PageBuilder::Blocker(hub, "UITouchMask", engine::Color(0, 0, 0, 0));
    auto* touch = mask->gameObject()->AddComponent<UITouchMask>();
    touch->self = engine::Ref<engine::Image>(mask);
    manager->touchMask = engine::Ref<UITouchMask>(touch);

    BuildCurrencyBar(hub, manager);
    MainMenuCanvas::Build(hub, manager);
    LiveOpsContent::BuildHubParts(hub, manager);
    RaceScreen::Build(hub, manager);
    RaceHud::Build(hub, manager);
    RaceEndContent::Build(hub, manager);
    ScreenCapture::BuildPage(hub);
    StoreContent::Fill(manager);
    GarageContent::Fill(manager);

    // Opaque black, so it is created switched off, and with raycasts off it does not swallow
    // touches while it is shown.
    engine::Image* over = PageBuilder::Blocker(hub, "OverMask", engine::Color(0, 0, 0, 1));
    over->SetRaycastTarget(false);
    over->gameObject()->SetActive(false);

    UIConfig::Fill(PageBuilder::Stretch(hub, "UIConfig")->gameObject()->AddComponent<UIConfig>());

    // This wakes the tree, so any new field of the hub has to be set above this line.
    canvas->SetActive(true);
    return canvas;
}

}  // namespace zandrove::HubCanvas
