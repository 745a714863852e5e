/*
 * Builds the race screen from PageBuilder elements and stores the pieces on the UIManager, the
 * UIGameController and the widgets' own fields. Register has to run first: it files the popup
 * templates and the flip ring's pictures under the names that Build and BuildFlipRing look up.
 * Build makes the screen hidden, adds the widgets, puts the found templates on the manager and
 * then lets BuildPopups fill the pools from them. The template builders, such as BuildKillHint,
 * lay out one copy on the root they are given.
 */
#include "game/screens/race/RaceHud.h"

#include <string>

#include <memory>
#include <tuple>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AudioClip.h"
#include "engine/anim/AudioSource.h"
#include "engine/assets/ResourceRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Localize.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/liveops/UserGuide02.h"
#include "game/race/Fps_Count.h"
#include "game/race/KillHint.h"
#include "game/race/SpeedEnergy.h"
#include "game/race/SpeedMeter.h"
#include "game/race/UIFlipRingController.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/screens/hub/UIManager.h"
#include "game/screens/race/HudPopups.h"
#include "game/screens/race/SkipComponent.h"
#include "game/screens/race/StartTryItemBar.h"
#include "game/screens/race/UIGameController.h"
#include "game/screens/race/UIStaminaEffect.h"
#include "game/screens/race/UIStartUseItemList.h"

namespace zandrove::RaceHud {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Template;
using engine::Vector2;

// The rows below are set from this height too: the settings button and the keys land at 470, the
// coin counter at 480.
constexpr float kTopY = 560.0f;
// Sizes the bar's background, places the bar and the riders' markers at its left end, and goes to
// the manager as progressWidth, so the drawn track and the measured one stay equal.
constexpr float kProgressWidth = 400.0f;

// Made on the first call and shared by later ones, so a race screen built again reuses the same
// controller.
engine::AnimatorControllerPtr SplashAnimator() {
    static const engine::AnimatorControllerPtr controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->name = "ShitImage";
        engine::AnimatorStateDef state;
        state.name = "Shit_Ani";
        state.length = 1.5f;
        c->states.push_back(std::move(state));
        return c;
    }();
    return controller;
}
const Color kTextBlue(0.2f, 0.7f, 1.0f, 1.0f);
// The gauge's ring colours, one per tier in a cycle of three.
const Color kNosColours[] = {Color(0.2f, 0.75f, 1.0f, 1.0f), Color(0.65f, 0.3f, 1.0f, 1.0f),
                             Color(1.0f, 0.35f, 0.2f, 1.0f)};
// The gauge's arrow turns 3 degrees at each change of the fuel.
constexpr float kArrowSpeed = 30.0f;

// The outline sits on the text's own object. The speedometer's text3 goes without this one by
// calling TextAt directly.
engine::Text* OutlinedText(GameObject* root, std::string_view path, Vector2 offset, Vector2 size, int fontSize) {
    engine::Text* text = PageBuilder::TextAt(root, path, offset, size, fontSize);
    text->SetColor(kTextBlue);
    text->gameObject()->AddComponent<engine::Outline>();
    return text;
}

// A Filled image can be drawn in part through its fill amount. It gives up touches, so it cannot
// block a button beneath it.
engine::Image* FilledImage(GameObject* root, std::string_view path, Vector2 offset, Vector2 size) {
    engine::Image* image = PageBuilder::ImageAt(root, path, offset, size);
    image->SetType(engine::Image::Type::Filled);
    image->SetRaycastTarget(false);
    return image;
}

// Returns the CanvasGroup rather than the image, so the owner can fade the glow through its alpha.
// The object is left inactive, so raising the alpha alone shows nothing: it has to be activated as
// well.
engine::CanvasGroup* Glow(GameObject* root, std::string_view path, Vector2 size) {
    engine::Image* image = PageBuilder::ImageAt(root, path, Vector2(0, 0), size);
    image->SetRaycastTarget(false);
    auto* group = image->gameObject()->AddComponent<engine::CanvasGroup>();
    image->gameObject()->SetActive(false);
    return group;
}

SpeedEnergy* BuildGauge(GameObject* hud) {
    GameObject* root = PageBuilder::Element(hud, "SpeedEnergy (1)", Vector2(250, -520), Vector2(200, 200))->gameObject();
    // Off until the fields below are set, so the component cannot come alive half filled even if
    // the screen above it were already showing.
    root->SetActive(false);
    auto* gauge = root->AddComponent<SpeedEnergy>();
    gauge->bg = PageBuilder::ImageAt(root, "bg", Vector2(0, 0), Vector2(180, 180));
    gauge->bg->SetRaycastTarget(false);
    gauge->mask = FilledImage(root, "mask", Vector2(0, 0), Vector2(180, 180));
    gauge->enengryArrow = FilledImage(root, "arrow", Vector2(0, 0), Vector2(200, 200));
    gauge->bgBurn = Glow(root, "bgBurn", Vector2(220, 220));
    gauge->text = OutlinedText(root, "text", Vector2(0, 0), Vector2(140, 60), 35);
    gauge->speed = kArrowSpeed;
    gauge->NosSpriteList.assign(std::begin(kNosColours), std::end(kNosColours));
    root->SetActive(true);
    return gauge;
}

// Unlike the gauge, the meter is not handed to the manager; it works from the references set on it
// here. Its object is off until they are complete, for the same reason as the gauge's.
void BuildSpeedometer(GameObject* hud) {
    GameObject* root = PageBuilder::Element(hud, "SpeedMeter", Vector2(-250, -520), Vector2(220, 220))->gameObject();
    root->SetActive(false);
    auto* meter = root->AddComponent<SpeedMeter>();
    meter->pin = engine::Ref<engine::Transform>(PageBuilder::ImageAt(root, "pin", Vector2(0, 0), Vector2(12, 90))->transform());
    meter->burn = Glow(root, "burn", Vector2(240, 240));
    meter->text = OutlinedText(root, "text", Vector2(0, 40), Vector2(120, 40), 24);
    meter->text1 = OutlinedText(root, "text1", Vector2(70, -70), Vector2(100, 36), 22);
    meter->text2 = OutlinedText(root, "text2", Vector2(0, -40), Vector2(180, 44), 30);
    meter->text3 = PageBuilder::TextAt(root, "text3", Vector2(-70, -70), Vector2(60, 36), 22);
    meter->text3->SetColor(kTextBlue);
    meter->text3->SetText("0");
    root->SetActive(true);
}

void BuildFlipRing(GameObject* hud, UIGameController* controller) {
    GameObject* root = PageBuilder::Element(hud, "FlipRing", Vector2(0, 200), Vector2(220, 220))->gameObject();
    auto* ring = root->AddComponent<UIFlipRingController>();
    ring->rotationTF = engine::Ref<engine::Transform>(PageBuilder::ImageAt(root, "ring", Vector2(0, 0), Vector2(220, 220))->transform());
    ring->rotationIconTF = PageBuilder::ImageAt(root, "icon", Vector2(0, 0), Vector2(90, 90));
    // Both pictures are loaded under the names Register adds them by, so Register must have run
    // before this.
    ring->forwardBackIcon = engine::Resources::Load<engine::Sprite>(std::string(kFlipForwardBack));
    ring->leftRightIcon = engine::Resources::Load<engine::Sprite>(std::string(kFlipLeftRight));
    // Gives the icon a picture from the start, before anything has picked one of the two.
    ring->rotationIconTF->SetSprite(ring->forwardBackIcon);
    root->SetActive(false);
    controller->flipRingController = ring;
}

// Fills the manager's references to the counters, the bar, the markers, the keys and the splash
// while making them. Pieces that wait for their moment are built and switched off, so showing one
// later takes an activation and no building.
void BuildTopRow(GameObject* hud, UIManager* manager) {
    GameObject* kills = PageBuilder::Element(hud, "Kills", Vector2(-290, kTopY), Vector2(140, 60))->gameObject();
    PageBuilder::ImageAt(kills, "icon", Vector2(-40, 0), Vector2(50, 50))->SetRaycastTarget(false);
    manager->KillsText = PageBuilder::TextAt(kills, "kill", Vector2(25, 0), Vector2(80, 50), 30);
    manager->KillsText->SetText("x0");

    GameObject* progress =
        PageBuilder::Element(hud, "GameLeveProgress", Vector2(0, kTopY), Vector2(420, 40))->gameObject();
    PageBuilder::ImageAt(progress, "progressBg", Vector2(0, 0), Vector2(kProgressWidth, 30))->SetRaycastTarget(false);
    // The bar grows from the left end of its background.
    engine::Image* bar = PageBuilder::ImageAt(progress, "ProgressBar", Vector2(-kProgressWidth / 2, 0), Vector2(0, 30));
    bar->SetRaycastTarget(false);
    bar->rectTransform()->SetPivot(Vector2(0.0f, 0.5f));
    manager->ProgressBar = bar->rectTransform();
    // The full length of the track. Its left end is at -200, so the point halfway along is -200 +
    // 0.5 * 400 = 0.
    manager->progressWidth = kProgressWidth;
    GameObject* rainbow = PageBuilder::ImageAt(progress, "RainbowPos", Vector2(0, 0), Vector2(36, 36))->gameObject();
    // The marker waits in the middle of the track, hidden; it has to be both placed and activated
    // to mark anything else.
    rainbow->SetActive(false);
    manager->RainbowPos = rainbow;
    GameObject* mine = PageBuilder::ImageAt(progress, "MyPos", Vector2(-kProgressWidth / 2, 0), Vector2(40, 40))->gameObject();
    // The crown is a child of the player's marker, so it travels with it and needs only its own
    // activation to show.
    PageBuilder::ImageAt(mine, "crown", Vector2(0, 30), Vector2(30, 24))->gameObject()->SetActive(false);
    manager->MyPos = mine;
    manager->FirstPos = PageBuilder::ImageAt(progress, "FirstPos", Vector2(-kProgressWidth / 2, 0), Vector2(36, 36))->gameObject();
    manager->LevelIdText = PageBuilder::TextAt(progress, "LevelIdText", Vector2(0, -40), Vector2(200, 40), 26);

    manager->RankingText =
        PageBuilder::Label(hud, "RankingText", "1", Vector2(290, kTopY), Vector2(140, 60), 40)->gameObject();
    // The hub is looked up at the press instead of being captured, so a press while there is no
    // hub does nothing.
    PageBuilder::ButtonAt(hud, "GameSetingBtn", Vector2(300, kTopY - 90), Vector2(80, 80), [](GameObject*) {
        if (UIManager* hub = UIManager::Instance()) hub->OnGameSeting();
    })->gameObject()->SetActive(false);

    // The key row: the keys held, and the one just picked up popping in.
    GameObject* keys = PageBuilder::Element(hud, "keys", Vector2(0, kTopY - 90), Vector2(200, 60))->gameObject();
    // The keys are named key1 to key3 and stand at -60 + 60 * (i - 1), which gives -60, 0 and 60.
    // Each starts hidden.
    for (int i = 1; i <= 3; ++i)
        PageBuilder::ImageAt(keys, "key" + std::to_string(i), Vector2(-60.0f + 60.0f * (i - 1), 0), Vector2(50, 50))
            ->gameObject()
            ->SetActive(false);
    // The row itself stays active but fully transparent, so a key is seen only when it has been
    // activated and this alpha has been raised too.
    keys->AddComponent<engine::CanvasGroup>()->SetAlpha(0.0f);
    manager->pickUpKeys = keys;

    // The dung splash over the screen, with its animation and sound.
    engine::Image* splash = PageBuilder::ImageAt(hud, "ShitImage", Vector2(0, 0), Vector2(750, 1334));
    splash->SetRaycastTarget(false);
    splash->gameObject()->AddComponent<engine::Animator>()->SetController(SplashAnimator());
    auto* sound = splash->gameObject()->AddComponent<engine::AudioSource>();
    sound->SetClip(engine::AudioClip::Create("Shit", 1.0f));
    // Left on, the sound would start by itself when the splash is shown; this way whoever shows
    // the splash has to play it.
    sound->SetPlayOnAwake(false);
    splash->gameObject()->SetActive(false);
    manager->ShitImage = splash->gameObject();

    GameObject* coins = PageBuilder::Element(hud, "GameCoinsUI", Vector2(-220, kTopY - 80), Vector2(220, 60))->gameObject();
    PageBuilder::ImageAt(coins, "CoinIcon", Vector2(-80, 0), Vector2(50, 50))->SetRaycastTarget(false);
    PageBuilder::TextAt(coins, "CoinsText", Vector2(30, 0), Vector2(150, 50), 30);
    coins->SetActive(false);
}

// The kill popup: the icon flies to the counter; its parts fade on the way.
void BuildKillHint(GameObject* root) {
    engine::RectTransform::Ensure(root);
    auto* hint = root->AddComponent<KillHint>();
    // The backing, the picture and both texts hang under this object, so moving it carries the
    // whole popup while the root stays where it is.
    GameObject* icon = PageBuilder::Element(root, "icon", Vector2(0, 0), Vector2(360, 160))->gameObject();
    hint->icon = engine::Ref<engine::Transform>(icon->transform());
    PageBuilder::ImageAt(icon, "bg", Vector2(0, 0), Vector2(360, 160))->SetRaycastTarget(false);
    PageBuilder::ImageAt(icon, "Image", Vector2(-120, 0), Vector2(80, 80))->SetRaycastTarget(false);
    hint->text = PageBuilder::Label(icon, "Text", "kill1", Vector2(40, 25), Vector2(240, 60), 40);
    hint->goldText = PageBuilder::TextAt(icon, "Gold", Vector2(40, -30), Vector2(240, 50), 30);
}

// The coin label: "+N" beside a coin, and the flip count while the jump lasts.
void BuildCoinLabel(GameObject* root) {
    PageBuilder::Element(root, "", Vector2(0, 200), Vector2(220, 60));
    PageBuilder::ImageAt(root, "coin", Vector2(-70, 0), Vector2(44, 44))->SetRaycastTarget(false);
    PageBuilder::TextAt(root, "Text", Vector2(30, 0), Vector2(150, 50), 32);
    // Starts hidden, and the pool records that when it makes a copy. A label taken again therefore
    // has its flip text hidden, even if the last use had shown it.
    PageBuilder::TextAt(root, "FlipText", Vector2(0, 45), Vector2(200, 40), 26)->gameObject()->SetActive(false);
}

// One picture and one amount, like the coin label but without a flip text. At 150 it also sits 50
// lower than that label, which keeps the two from sharing one spot.
void BuildDiamondLabel(GameObject* root) {
    PageBuilder::Element(root, "", Vector2(0, 150), Vector2(200, 60));
    PageBuilder::ImageAt(root, "Image", Vector2(-60, 0), Vector2(44, 44))->SetRaycastTarget(false);
    PageBuilder::TextAt(root, "Text", Vector2(30, 0), Vector2(120, 50), 32);
}

// A landing hint ("Perfect!", "Nice!") or a guide: a picture with a term.
Template::Builder Hint(const char* term, Vector2 offset) {
    // The returned builder outlives this call, so it holds its own copies. For the term that is a
    // copy of the pointer and not of the characters, so callers must pass a string that lasts, as
    // the literals in Register do.
    return [term, offset](GameObject* root) {
        PageBuilder::Element(root, "", offset, Vector2(420, 140));
        PageBuilder::ImageAt(root, "bg", Vector2(0, 0), Vector2(420, 140))->SetRaycastTarget(false);
        PageBuilder::Label(root, "Text", term, Vector2(0, 0), Vector2(400, 120), 44)->SetRaycastTarget(false);
    };
}

// The pools of the popups the race shows again and again, beside the hub they appear on.
void BuildPopups(GameObject* hub, UIManager* manager) {
    // The manager's templates and GameUI must be set by now. A pool given an empty template makes
    // nothing, and Warm then returns without a word, so a wrong order would show up only as
    // missing popups.
    auto* popups = hub->AddComponent<HudPopups>();
    // Five of the pools put their popups under the manager's own transform. The kill popup's pool
    // uses the race screen instead, so its popups disappear whenever that screen is hidden.
    engine::Transform* over = manager->transform();
    popups->perfect.Init(manager->perfectPrefab, over);
    popups->nice.Init(manager->nicePrefab, over);
    popups->jumpGuide.Init(manager->GetJumpGuide, over);
    popups->coinLabel.Init(manager->coinLabelPrefab, over);
    popups->diamondLabel.Init(manager->diamondLabelPrefab, over);
    popups->killHint.Init(manager->KillHintPf, manager->GameUI->transform());
    // As many of each as a race shows at once (kills come in twos, a landing hint stays a second
    // and the next landing may come within it, coin batches overlap in their flights), made now so
    // that the first landing, kill or batch of a race makes nothing.
    for (auto [pool, count] : {std::pair{&popups->perfect, 2}, std::pair{&popups->nice, 2},
                               std::pair{&popups->jumpGuide, 1}, std::pair{&popups->killHint, 2},
                               std::pair{&popups->coinLabel, 6}, std::pair{&popups->diamondLabel, 1}})
        pool->Warm(static_cast<size_t>(count));
    manager->popups = engine::Ref<HudPopups>(popups);
}

}  // namespace

void Register(engine::World& world) {
    // The constants used here are the ones BuildFlipRing and Build look up, so a new popup needs
    // its name in both places: added here and found there.
    engine::ResourceRegistry& registry = world.Get<engine::ResourceRegistry>();
    // The pictures are 90 by 90, the same size as the ring's icon in BuildFlipRing, so they are
    // shown unscaled.
    registry.Add(std::string(kFlipForwardBack), engine::Sprite{"flipRing_forwardBack", 90, 90});
    registry.Add(std::string(kFlipLeftRight), engine::Sprite{"flipRing_leftRight", 90, 90});
    auto add = [&world](std::string_view path, Template::Builder builder) {
        engine::Templates::Register(world, std::string(path), std::move(builder));
    };
    add(kKillHint, BuildKillHint);
    add(kCoinLabel, BuildCoinLabel);
    add(kDiamondLabel, BuildDiamondLabel);
    // Both landing hints use the same spot at 250, so two showing together overlap. The pool moves
    // a hint taken again to the end of its siblings, which puts the newest one on top.
    add(kPerfect, Hint("perfect", Vector2(0, 250)));
    add(kNice, Hint("nice", Vector2(0, 250)));
    add(kJumpGuide, Hint("jump_guide", Vector2(0, -150)));
    add(kUserGuide02, UserGuide02::Build);
    add(UIStaminaEffect::kTemplateName, UIStaminaEffect::Builder);
}

// The order of steps counts: the controller exists before BuildFlipRing stores the ring on it, and
// the templates and GameUI are on the manager before BuildPopups reads them. The manager is used
// without a check, so it must not be null. Returns the screen still hidden.
engine::GameObject* Build(engine::GameObject* hub, UIManager* manager) {
    GameObject* hud = PageBuilder::Stretch(hub, "GameUI")->gameObject();
    // Hidden before anything is added, so the widgets stay inactive below it until the screen is
    // shown, even those whose own objects are switched on.
    hud->SetActive(false);
    auto* controller = hud->AddComponent<UIGameController>();
    manager->SpeedEnergyIns = BuildGauge(hud);
    BuildSpeedometer(hud);
    BuildTopRow(hud, manager);
    BuildFlipRing(hud, controller);
    // The pre-race item bar: four slots, hidden until a start offers props.
    manager->startUseItemList = engine::Ref<UIStartUseItemList>(UIStartUseItemList::Build(hud, "Props", 4));
    manager->startUseItemList->transform()->SetLocalPosition(engine::Vector3(0, -210, 0));
    // The same bar is reached two ways: the manager holds its component, the controller its
    // object.
    controller->useItemList = manager->startUseItemList->gameObject();
    manager->skipComponent = engine::Ref<SkipComponent>(SkipComponent::Build(hud));
    // Built under the hub and not the race screen, so hiding the race screen does not hide it.
    manager->StartTryItem = StartTryItemBar::Build(hub);
    manager->GetStartItemSound = engine::AudioClip::Create("GetStartItemSound", 0.5f);
    using engine::Templates;
    // Looked up by name, which works only after Register has filed the templates.
    manager->KillHintPf = Templates::Find(kKillHint);
    manager->coinLabelPrefab = Templates::Find(kCoinLabel);
    manager->diamondLabelPrefab = Templates::Find(kDiamondLabel);
    manager->perfectPrefab = Templates::Find(kPerfect);
    manager->nicePrefab = Templates::Find(kNice);
    manager->GetJumpGuide = Templates::Find(kJumpGuide);
    manager->UserGuide02Prefab = Templates::Find(kUserGuide02);
    manager->UIStaminaEffectPrefab = Templates::Find(UIStaminaEffect::kTemplateName);
    // BuildPopups takes the kill popup's parent from here, so this has to be set before the call
    // below.
    manager->GameUI = hud;
    BuildPopups(hub, manager);

    // The test builds' frame counter sits on the hub, above every page.
    PageBuilder::Element(hub, "Fps_Count", Vector2(0, 0), Vector2(200, 200))->gameObject()->AddComponent<Fps_Count>();
    return hud;
}

}  // namespace zandrove::RaceHud
