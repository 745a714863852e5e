/*
 * Finds a child by path and changes one thing on it: text, term, sprite, colour or whether it can
 * be tapped. The setters go through At, where an empty path means the root itself, and a missing
 * child or component ends the call quietly. Page dots and saving the player state build on the
 * same null-tolerant style.
 */
#include "game/garage_shop/garage/GarageUi.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Localize.h"
#include "engine/ui/Text.h"
#include "game/core/GameData.h"

namespace zandrove {

engine::Text* GarageUi::TextOf(engine::Transform* root, std::string_view path) {
    engine::Transform* t = At(root, path);
    return t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
}

engine::Image* GarageUi::ImageOf(engine::Transform* root, std::string_view path) {
    engine::Transform* t = At(root, path);
    return t ? t->gameObject()->GetComponent<engine::Image>() : nullptr;
}

engine::Button* GarageUi::ButtonOf(engine::Transform* root, std::string_view path) {
    engine::Transform* t = At(root, path);
    return t ? t->gameObject()->GetComponent<engine::Button>() : nullptr;
}

void GarageUi::SetText(engine::Transform* root, std::string_view path, std::string text) {
    if (engine::Text* t = TextOf(root, path)) t->SetText(std::move(text));
}

// Adds the Localize component on first use, so a text built without one can still take a term.
void GarageUi::SetTerm(engine::Transform* root, std::string_view path, std::string_view term) {
    engine::Transform* t = At(root, path);
    if (!t) return;
    auto* localize = t->gameObject()->GetComponent<engine::Localize>();
    if (!localize) localize = t->gameObject()->AddComponent<engine::Localize>();
    localize->SetTerm(term);
}

void GarageUi::SetSprite(engine::Transform* root, std::string_view path, engine::SpritePtr sprite) {
    if (engine::Image* image = ImageOf(root, path)) image->SetSprite(std::move(sprite));
}

// Looks for the Graphic base type, so one call serves different kinds of drawn components.
void GarageUi::SetColor(engine::Transform* root, std::string_view path, const engine::Color& color) {
    engine::Transform* t = At(root, path);
    if (!t) return;
    if (auto* graphic = t->gameObject()->GetComponent<engine::Graphic>()) graphic->SetColor(color);
}

void GarageUi::SetInteractable(engine::Transform* root, std::string_view path, bool on) {
    if (engine::Button* button = ButtonOf(root, path)) button->SetInteractable(on);
}

const char* GarageUi::QualityTerm(int quality) {
    switch (quality) {
        case 0: return "basic";
        case 1: return "rare";
        case 2: return "epic";
        default: return "item";
    }
}

// A dot's interactable flag doubles as its "already bound" mark, so dots must start
// non-interactable. Repeated calls then only repaint and don't stack listeners; a bound dot keeps
// the jump it was first given.
void GarageUi::PageDots(engine::Transform* dots, int page, const std::function<engine::Color(int)>& colour,
                        const engine::Color& reached, const std::function<void(int)>& jump) {
    if (!dots) return;
    for (int i = 0; i < dots->childCount(); ++i) {
        engine::Transform* dot = dots->GetChild(i);
        SetColor(dot, "", colour(i));
        engine::Button* button = dot->gameObject()->GetComponent<engine::Button>();
        if (!button || button->interactable()) continue;
        button->SetInteractable(true);
        engine::Ref<engine::Transform> self(dot);
        button->onClick.AddListener(dot->gameObject(), [jump, self] {
            // Jumps to the number in the dot's name, not its index, so dots must be named after
            // their pages.
            if (self) jump(NumberOf(self.get()));
        });
    }
    // Painted after the loop so it covers the ordinary colour; a page out of range, such as -1,
    // highlights nothing.
    if (page >= 0 && page < dots->childCount()) SetColor(dots->GetChild(page), "", reached);
}

void GarageUi::Save() {
    if (GameData* data = GameData::Instance()) {
        data->IsSaveData = true;
        data->SaveData();
    }
}

}  // namespace zandrove
