/*
 * Lays out the reward reveal over a closed box and plays its steps. Build creates the parts under
 * fixed paths, and the other helpers look them up again by the same strings, so a renamed part has
 * to change in both places. HideParts clears what an earlier showing left visible; FlyOut then
 * raises the sprites out of the box, and its landing turns on the light and titles before handing
 * over to the caller. A path that isn't found is passed over quietly.
 */
#include "game/rewards/BoxReveal.h"

#include <memory>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/text/Localization.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizationService.h"
#include "engine/ui/Text.h"
#include "game/core/GameData.h"
#include "game/rewards/RewardLook.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/screens/hub/UIManager.h"

namespace zandrove::BoxReveal {

namespace {

using engine::Vector2;
using engine::Vector3;

const Vector3 kStagePosition(-1600.0f, 1500.0f, 0.0f);
constexpr float kFlySeconds = 0.5f;
// Equals the y that Build gives "Rewards/Sprites", so the flight ends where the sprites were laid
// out; change the two together.
constexpr float kRestHeight = 80.0f;
// NumText is listed besides its panel, so showing the panel on landing doesn't bring the count
// back. Landed leaves TitlePanel, NumText and the button hidden too; the page has to show those it
// needs.
constexpr const char* kHiddenWhenShown[] = {
    "Rewards/Light",        "Rewards/TitleLabel",           "Rewards/TypeText",        "Rewards/TitlePanel",
    "Rewards/ItemNumPanel", "Rewards/ItemNumPanel/NumText", "Rewards/GetBoxRewardsBtn"};

void Landed(engine::GameObject* root) {
    UIManager* hub = UIManager::Instance();
    // Without a hub the light and titles stay hidden, yet FlyOut still runs the caller's callback
    // afterwards.
    if (!hub) return;
    hub->PlaySound(hub->GetRewardSound);
    Show(root, "Rewards/Light", true);
    const std::pair<const char*, float> parts[] = {
        {"Rewards/TitleLabel", 0.0f}, {"Rewards/TypeText", 0.5f}, {"Rewards/ItemNumPanel", 0.65f}};
    for (auto [path, delay] : parts)
        if (engine::GameObject* part = Child(root, path)) {
            // The part becomes active at once; only its scaling effect is given the delay, so the
            // title leads, the type follows at 0.5 and the count at 0.65.
            part->SetActive(true);
            hub->UIScalingEffect(part->transform(), delay, false);
        }
}

}  // namespace

engine::AnimatorControllerPtr Animation() {
    // Built on the first call and shared by every later one, so a change made to the returned
    // controller would reach all its users.
    static const engine::AnimatorControllerPtr controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->name = "BoxOpen";
        engine::AnimatorStateDef open{.name = "Open", .length = kOpenSeconds};
        // Event times are fractions of the state's length: with 1.5 s they fall at 0.5 s, 0.6 s
        // and 1.5 s.
        open.events = {{1.0f / 3.0f, "BoxOpen", {}}, {0.4f, "showDrive_001", {}}, {1.0f, "BoxClose", {}}};
        c->states.push_back(open);
        return c;
    }();
    return controller;
}

// The images are taken out of raycasts so that they can't catch a press meant for the button. The
// returned stage is still a child of the page until DetachStage moves it.
engine::GameObject* Build(engine::GameObject* root, std::function<void(engine::GameObject*)> pressed) {
    PageBuilder::ImageAt(root, "Boxs/Box_close", Vector2(0, -200), Vector2(360, 360))
        ->SetRaycastTarget(false);
    PageBuilder::Element(root, "Rewards", Vector2(0, 0), Vector2(700, 1200));
    PageBuilder::ImageAt(root, "Rewards/Light", Vector2(0, 80), Vector2(600, 600))->SetRaycastTarget(false);
    PageBuilder::TextAt(root, "Rewards/TitleLabel", Vector2(0, 480), Vector2(600, 90), 52);
    PageBuilder::TextAt(root, "Rewards/TypeText", Vector2(0, 400), Vector2(500, 50), 30);
    PageBuilder::Element(root, "Rewards/TitlePanel", Vector2(0, -260), Vector2(600, 80));
    PageBuilder::ImageAt(root, "Rewards/TitlePanel/Quality", Vector2(-200, 0), Vector2(140, 50))
        ->SetRaycastTarget(false);
    PageBuilder::TextAt(root, "Rewards/TitlePanel/Quality/QualityText", Vector2(0, 0), Vector2(140, 50), 26);
    PageBuilder::TextAt(root, "Rewards/TitlePanel/SkinNameText", Vector2(60, 0), Vector2(360, 60), 34);
    PageBuilder::Element(root, "Rewards/ItemNumPanel", Vector2(0, -340), Vector2(500, 60));
    PageBuilder::TextAt(root, "Rewards/ItemNumPanel/NumText", Vector2(120, 0), Vector2(160, 60), 30);
    PageBuilder::TextAt(root, "Rewards/ItemNumPanel/ItemNameText", Vector2(-60, 0), Vector2(240, 60), 30);
    PageBuilder::Element(root, "Rewards/Sprites", Vector2(0, 80), Vector2(400, 400));
    PageBuilder::ImageAt(root, "Rewards/Sprites/Icon", Vector2(0, 0), Vector2(200, 200))
        ->SetRaycastTarget(false);
    PageBuilder::ImageAt(root, "Rewards/Sprites/SkinModel", Vector2(0, 0), Vector2(400, 400))
        ->SetRaycastTarget(false);
    PageBuilder::ButtonAt(root, "Rewards/GetBoxRewardsBtn", Vector2(0, -480), Vector2(320, 110),
                          std::move(pressed));
    PageBuilder::Label(root, "Rewards/GetBoxRewardsBtn/Text", "IAP_OK", Vector2(0, 0), Vector2(320, 110), 34);
    return PageBuilder::Element(root, "ShowModel", Vector2(0, 0), Vector2(10, 10))->gameObject();
}

engine::GameObject* Child(engine::GameObject* root, const char* path) {
    engine::Transform* t = root ? root->transform()->Find(path) : nullptr;
    return t ? t->gameObject() : nullptr;
}

void Show(engine::GameObject* root, const char* path, bool shown) {
    if (engine::GameObject* child = Child(root, path)) child->SetActive(shown);
}

void SetText(engine::GameObject* root, const char* path, const std::string& text) {
    if (engine::GameObject* child = Child(root, path))
        if (auto* label = child->GetComponent<engine::Text>()) label->SetText(text);
}

std::string Translate(const std::string& term) {
    engine::World* world = engine::World::Active();
    // With no active world the term itself comes back, so a label shows its key rather than
    // nothing.
    return world ? world->Get<engine::LocalizationService>().terms().Translate(term) : term;
}

void HideParts(engine::GameObject* root) {
    for (const char* path : kHiddenWhenShown) Show(root, path, false);
}

void DetachStage(engine::GameObject* stage) {
    if (!stage) return;
    // The parent is cleared first, so that the scale and position set next count from the scene
    // root and not from the page.
    stage->transform()->SetParent(nullptr, false);
    stage->transform()->SetLocalScale(Vector3::one());
    stage->transform()->SetPosition(kStagePosition);
    stage->SetActive(true);
}

// The name is written even when the colour can't be: the badge keeps its colour if the game data
// is absent or the quality lies beyond the table. With five colours, quality 4 is the last one to
// tint it.
void ShowQuality(engine::GameObject* root, const ItemEntity& item) {
    SetText(root, "Rewards/TitlePanel/Quality/QualityText", Translate(RewardLook::QualityTerm(item.itemQuality)));
    const GameData* data = GameData::Instance();
    const size_t quality = static_cast<size_t>(item.itemQuality);
    engine::GameObject* badge = Child(root, "Rewards/TitlePanel/Quality");
    if (data && badge && quality < data->QualityColors.size())
        if (auto* image = badge->GetComponent<engine::Image>()) image->SetColor(data->QualityColors[quality]);
}

// An exact, case-sensitive match; other types, the empty string included, are not skins.
bool IsSkin(const std::string& type) {
    return type == "bike" || type == "rider" || type == "mark" || type == "turbo" || type == "action";
}

void FlyOut(engine::Behaviour* owner, std::function<void()> landed) {
    engine::GameObject* root = owner->gameObject();
    Show(root, "Rewards", true);
    if (UIManager* hub = UIManager::Instance()) hub->PlaySound(hub->BoxOpenSound);
    engine::GameObject* sprites = Child(root, "Rewards/Sprites");
    // Without the sprites there is no flight, and `landed` is never called.
    if (!sprites) return;
    // Shrunk to nothing and moved onto the box before the tweens start, so the reward seems to
    // grow out of it. Only y is tweened afterwards; x stays as the box's.
    sprites->transform()->SetLocalScale(Vector3::zero());
    if (engine::GameObject* box = Child(root, "Boxs/Box_close"))
        sprites->transform()->SetPosition(box->transform()->position());
    engine::Tweens::Scale(sprites->transform(), 1.0f, kFlySeconds);
    // The callback keeps a Ref instead of the raw pointer, so it can tell when the page has gone
    // and do nothing.
    engine::Ref<engine::GameObject> page(root);
    engine::Tweens::LocalMoveY(sprites->transform(), kRestHeight, kFlySeconds)
        .OnComplete([page, landed = std::move(landed)] {
            if (!page) return;
            // The shared landing runs before the caller's callback, which can therefore still
            // change or hide what it showed. An empty callback is allowed, hence the test before
            // the call.
            Landed(page.get());
            if (landed) landed();
        });
}

void ShowButton(engine::GameObject* root) {
    engine::GameObject* button = Child(root, "Rewards/GetBoxRewardsBtn");
    if (!button) return;
    // Shown even without a hub, just without the scaling effect.
    button->SetActive(true);
    if (UIManager* hub = UIManager::Instance()) hub->UIScalingEffect(button->transform(), 0.0f, false);
}

}  // namespace zandrove::BoxReveal
