/*
 * Lays out the new-map page and fills it for the level that is current when it starts. Template
 * builds both the rainbow panel and the trap panel, and Start switches off the one the map does
 * not use and places the others. The button and the Back key meet in OnClickContiune, which raises
 * the hub's flag and then destroys the page. The Back listener is held just between OnEnable and
 * OnDisable, so a disabled page does not answer the key.
 */
#include "game/screens/race_end/UnlockSceneUI.h"

#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizationService.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/core/GameData.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/screens/hub/UIManager.h"
#include "game/services/FEventSDK.h"

namespace zandrove {

namespace {

using engine::Vector2;

engine::Transform* Part(engine::Transform* root, const char* path) { return root->Find(path); }

// Gives null when the path is not found, so a caller tests one pointer instead of the transform
// and then its component.
template <class T>
T* PartOf(engine::Transform* root, const char* path) {
    engine::Transform* t = root->Find(path);
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

// Keeps x but sets z to 0. A null transform is ignored, so the result of Part can be passed in
// directly.
void MoveToY(engine::Transform* t, float y) {
    if (!t) return;
    engine::Vector3 p = t->localPosition();
    t->SetLocalPosition({p.x, y, 0.0f});
}

}  // namespace

engine::Template UnlockSceneUI::Template() {
    return engine::Template(kTemplateName, [](engine::GameObject* root) {
        PageBuilder::Stretch(root, "");
        root->AddComponent<UnlockSceneUI>();
        PageBuilder::Blocker(root, "Bg", engine::Color(0.0f, 0.0f, 0.0f, 0.7f));
        PageBuilder::Label(root, "TopPanel", "newMapTitle", Vector2(0, 480), Vector2(600, 100), 44);
        PageBuilder::Element(root, "MiddlePanel", Vector2(0, 200), Vector2(600, 360));
        PageBuilder::TextAt(root, "MiddlePanel/NewSceneNameText", Vector2(0, 140), Vector2(560, 70), 40);
        PageBuilder::ImageAt(root, "MiddlePanel/MapIcon", Vector2(0, -40), Vector2(240, 240));
        PageBuilder::Element(root, "RainbowPanel", Vector2(0, -180), Vector2(600, 200));
        PageBuilder::Label(root, "RainbowPanel/RainbowText", "rainbowRoadTip", Vector2(0, 0), Vector2(560, 80), 30);
        PageBuilder::Element(root, "TrapPanel", Vector2(0, -200), Vector2(600, 220));
        PageBuilder::ImageAt(root, "TrapPanel/TrapIcon", Vector2(-180, 0), Vector2(160, 160));
        PageBuilder::TextAt(root, "TrapPanel/TrapInfoText", Vector2(90, 0), Vector2(360, 160), 26);
        // The handler is given the button alone and finds the page through its parent. "ReviveBtn"
        // must therefore stay a direct child of the object that holds UnlockSceneUI, or a click
        // does nothing.
        PageBuilder::ButtonAt(root, "ReviveBtn", Vector2(0, -480), Vector2(320, 110), [](engine::GameObject* button) {
            engine::Transform* page = button->transform()->parent();
            if (auto* self = page ? page->gameObject()->GetComponent<UnlockSceneUI>() : nullptr) self->OnClickContiune();
        });
        PageBuilder::Label(root, "ReviveBtn/Text", "continueBtn", Vector2(0, 0), Vector2(320, 110), 34);
    });
}

void UnlockSceneUI::OnEnable() {
    // A page that is enabled again takes the Back key again.
    isKeyEscapeClicked = false;
    if (EventManager* events = EventManager::Instance.get().get())
        events->KeyEscapeClicked.AddListener(this, &UnlockSceneUI::OnKeyEscape);
}

void UnlockSceneUI::OnDisable() {
    if (EventManager* events = EventManager::Instance.get().get())
        events->KeyEscapeClicked.RemoveListener(this, &UnlockSceneUI::OnKeyEscape);
}

void UnlockSceneUI::OnKeyEscape() {
    if (isKeyEscapeClicked) return;
    // Set before going on, so a second Back press that arrives before the page is gone does not
    // continue twice.
    isKeyEscapeClicked = true;
    OnClickContiune();
}

void UnlockSceneUI::OnClickContiune() {
    // With no hub there is nobody to tell, but the page is still destroyed.
    if (UIManager* hub = UIManager::Instance()) hub->isClickContiune = true;
    world().Destroy(gameObject());
}

// Every lookup is tested on its own, so a missing panel or component leaves just that part
// unfilled.
void UnlockSceneUI::Start() {
    FEventSDK::LogADViewEvent("coin_Next2Page");
    const GameData* data = GameData::Instance();
    const LevelEntity* level = data ? data->GetCurrentLevelData() : nullptr;
    // Without a level the map id is 0, which is not kRainbowMap (2), so the page takes the trap
    // layout.
    const int mapID = level ? level->mapID : 0;
    engine::Transform* root = transform();
    const engine::Localization& terms = world().Get<engine::LocalizationService>().terms();
    if (auto* name = PartOf<engine::Text>(root, "MiddlePanel/NewSceneNameText"))
        name->SetText(level ? terms.Translate(level->mapName) : std::string());
    // Kept beyond the map picture because its name also selects the trap's picture and text below.
    engine::SpritePtr icon = data ? data->GetStageIconById(mapID, true) : nullptr;
    if (auto* image = PartOf<engine::Image>(root, "MiddlePanel/MapIcon")) image->SetSprite(icon);

    UIManager* hub = UIManager::Instance();
    const bool rainbow = mapID == kRainbowMap;
    if (!rainbow) {
        for (const char* path : {"RainbowPanel/RainbowText", "RainbowPanel"})
            if (engine::Transform* t = Part(root, path)) t->gameObject()->SetActive(false);
        // With no rainbow panel the map panel goes to y 315; on the rainbow map it is set to 100
        // further down.
        if (engine::Transform* middle = Part(root, "MiddlePanel")) middle->SetLocalPosition({0.0f, 315.0f, 0.0f});
    }
    if (hub) {
        // The rainbow panel gets the same 0.7 as the map panel, so the two are started with equal
        // values; it is left out when switched off above.
        if (rainbow) hub->UIScalingEffect(Part(root, "RainbowPanel"), 0.7f, false);
        hub->UIScalingEffect(Part(root, "TopPanel"), 0.0f, false);
        hub->UIScalingEffect(Part(root, "MiddlePanel"), 0.7f, false);
        hub->UIScalingEffect(Part(root, "TrapPanel"), 1.0f, false);
        hub->UIScalingEffect(Part(root, "ReviveBtn"), 1.2f, false);
    }
    if (rainbow) {
        MoveToY(Part(root, "MiddlePanel"), 100.0f);
        MoveToY(Part(root, "RainbowPanel"), 100.0f);
        if (engine::Transform* trap = Part(root, "TrapPanel")) trap->gameObject()->SetActive(false);
        // The rainbow map leaves here, so no trap picture is loaded for it.
        return;
    }
    // One name serves twice: an icon named "desert" would load "MapTrapIcon/desert_trap" and show
    // the translation of "desert". A new map therefore needs its trap sprite and its term named
    // after its icon.
    const std::string iconName = icon ? icon->name : std::string();
    if (auto* trap = PartOf<engine::Image>(root, "TrapPanel/TrapIcon"))
        trap->SetSprite(engine::Resources::Load<engine::Sprite>("MapTrapIcon/" + iconName + "_trap"));
    if (auto* info = PartOf<engine::Text>(root, "TrapPanel/TrapInfoText")) info->SetText(terms.Translate(iconName));
}

}  // namespace zandrove
